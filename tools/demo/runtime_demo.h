#pragma once
// A stage that shows what the runtime can draw (tovelia-render, the frame benchmark): wrapped
// Japanese text in 9-slice balloons of several sizes, gradients, a pressed and a greyed button,
// and a masked list that scrolls with the finger.
#include <memory>

namespace plat {
struct Runtime;
class Container;
class DisplayObject;
}

class RuntimeDemo;
std::unique_ptr<RuntimeDemo> buildRuntimeDemo(plat::Runtime& runtime);

class MyScroll;

// The scrolling list of talk bubbles on its own (also used by the frame benchmark).
struct DemoList {
    std::shared_ptr<plat::Container> content;
    std::shared_ptr<plat::DisplayObject> mask;
    std::unique_ptr<MyScroll> scroll;
    ~DemoList();
};
std::unique_ptr<DemoList> buildDemoList(plat::Container& parent, double top, double height, int bubbles);
void scrollDemoList(DemoList& list, double velocity);  // fling the list
void stepDemoList(DemoList& list);                     // one frame of its scrolling

class RuntimeDemo {
public:
    ~RuntimeDemo();
    struct Parts;
    std::unique_ptr<Parts> parts;
};
