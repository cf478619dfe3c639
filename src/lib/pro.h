#pragma once
// Display facts computed once at start: how much taller than 960 units the fitted display is.
class Pro {
public:
    explicit Pro(double displayHeight) : displayDifferHeight(displayHeight - 960) {}
    double displayDifferHeight;
};
