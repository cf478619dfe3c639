/*
 * Holds the one installed runtime as a borrowed pointer that is never freed here; installRuntime
 * must run before the first rt(), which otherwise aborts.
 */
#include "platform/runtime.h"

#include <cstdio>
#include <cstdlib>

#include "platform/display.h"

namespace plat {
namespace {
Runtime* gRuntime = nullptr;
}

Runtime& rt() {
    if (!gRuntime) {
        std::fputs("tovelia: no runtime installed\n", stderr);
        std::abort();
    }
    return *gRuntime;
}

void installRuntime(Runtime* runtime) {
    gRuntime = runtime;
    setTextEngine(runtime ? runtime->text : nullptr);
}

bool hasRuntime() { return gRuntime != nullptr; }

}  // namespace plat
