#pragma once
// The shapes the generated layouts are drawn from. Each shape is a field over
// the 10 x 11 board: the higher its value at a cell, the more the cell belongs
// to the shape. x runs across the row (0 at the middle cell, -5 to 5 for a
// mirrored shape), y down the rows (-4.5 at the first text row, 4.5 at the last).

namespace levels_gen {

using ShapeField = double (*)(double x, double y);

struct Shape {
    const char* name;
    ShapeField field;
    bool mirrored = true;  // symmetric left-right; x is then given as |x|
    bool upright = false;  // a letter or picture that must not be turned upside down
};

// All shapes, in a fixed order.
const Shape* Shapes();
int ShapeCount();

// The one lopsided shape, an arrow pointing right over cells 2 to 11 (x from
// -4.5 at cell 2 to 4.5 at cell 11).
const Shape& RightArrow();

}  // namespace levels_gen
