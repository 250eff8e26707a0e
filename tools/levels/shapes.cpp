#include "shapes.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace levels_gen {
namespace {

constexpr double kPi = 3.14159265358979323846;

struct Segment {
    double ax, ay, bx, by;
};

double SegmentDistance(double x, double y, const Segment& s) {
    const double dx = s.bx - s.ax;
    const double dy = s.by - s.ay;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((x - s.ax) * dx + (y - s.ay) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(x - (s.ax + t * dx), y - (s.ay + t * dy));
}

// Closeness to a drawing made of strokes.
double Strokes(double x, double y, std::initializer_list<Segment> segments) {
    double best = 1e9;
    for (const Segment& s : segments) best = std::min(best, SegmentDistance(x, y, s));
    return -best;
}

double Radius(double x, double y) {
    return std::hypot(x, 1.15 * y);
}

double Diamond(double x, double y) {
    return -(x / 5.5 + std::fabs(y) / 5.0);
}
double DiamondRing(double x, double y) {
    return -std::fabs(x / 5.2 + std::fabs(y) / 4.6 - 0.62);
}
double Ring(double x, double y) {
    return -std::fabs(Radius(x, y) - 3.7);
}
double Target(double x, double y) {
    const double r = Radius(x, y);
    return -std::min(std::fabs(r - 0.8), std::fabs(r - 4.1));
}
double Hourglass(double x, double y) {
    return 1.2 * std::fabs(y) - x;
}
double Bowtie(double x, double y) {
    return x - 1.25 * std::fabs(y);
}
double Pyramid(double x, double y) {
    return (y + 5.0) * 0.58 - x;
}
double Funnel(double x, double y) {
    return (5.0 - y) * 0.58 - x;
}
double Plus(double x, double y) {
    return -std::min(1.1 * x, std::fabs(y));
}
double Saltire(double x, double y) {
    return -std::fabs(x - 1.15 * std::fabs(y));
}
double Heart(double x, double y) {
    const double hx = x / 4.6;
    const double hy = -(y - 0.6) / 4.2;
    const double a = hx * hx + hy * hy - 1.0;
    return -(a * a * a - hx * hx * hy * hy * hy);
}
double ArrowUp(double x, double y) {
    return Strokes(x, y, {{0, -4.5, 4.6, -0.2}, {0, -4.5, 0, 4.5}, {0, 4.5, 2.5, 4.5}});
}
double ArrowDown(double x, double y) {
    return ArrowUp(x, -y);
}
double LetterH(double x, double y) {
    return Strokes(x, y, {{4, -4.5, 4, 4.5}, {0, 0, 4, 0}});
}
double LetterA(double x, double y) {
    return Strokes(x, y, {{0, -4.5, 4.6, 4.5}, {0, 1.0, 3.0, 1.0}});
}
double LetterM(double x, double y) {
    return Strokes(x, y, {{4.6, -4.5, 4.6, 4.5}, {4.6, -4.5, 0, 1.5}});
}
double LetterW(double x, double y) {
    return Strokes(x, y, {{5, -4.5, 3.2, 4.5}, {3.2, 4.5, 0, -1.0}});
}
double LetterU(double x, double y) {
    return Strokes(x, y, {{4.2, -4.5, 4.2, 2.0}, {4.2, 2.0, 2.2, 4.5}, {2.2, 4.5, 0, 4.5}});
}
double LetterT(double x, double y) {
    return Strokes(x, y, {{0, -3.8, 5, -3.8}, {0, -3.8, 0, 4.5}});
}
double LetterY(double x, double y) {
    return Strokes(x, y, {{5, -4.5, 0, 0.3}, {0, 0.3, 0, 4.5}});
}
double LetterV(double x, double y) {
    return Strokes(x, y, {{5, -4.5, 0, 4.5}, {2, -4.5, 0, 0}});
}
double Stripes(double x, double y) {
    return std::cos(2 * kPi * y / 3.2) - 0.03 * x;
}
double Columns(double x, double y) {
    return std::cos(2 * kPi * x / 4.2) - 0.03 * std::fabs(y);
}
double Wave(double x, double y) {
    return -std::fabs(y - 2.6 * std::cos(0.75 * x));
}
double Butterfly(double x, double y) {
    const double upper = std::hypot(x - 2.8, y + 1.8) - 2.2;
    const double lower = std::hypot(x - 2.4, y - 2.6) - 1.6;
    const double body = x - 0.4;
    return -std::min({upper, lower, body});
}
double Tree(double x, double y) {
    const double crown = (y + 4.8) * 0.75 - x;
    return y < 2.6 ? std::min(crown, 2.6 - y + 2.0) : -(x - 0.5) - 0.2 * (y - 2.6);
}
double Crown(double x, double y) {
    const double top = -4.5 + 2.8 * (0.5 - 0.5 * std::cos(2 * kPi * x / 5.0));
    return std::min(y - top, 3.6 - y);
}
double TwinDiamonds(double x, double y) {
    return -(std::fabs(x - 2.7) / 2.8 + std::fabs(y) / 4.2);
}
double Flower(double x, double y) {
    const double theta = std::atan2(y, x);
    return 3.0 + 1.4 * std::cos(4 * theta) - Radius(x, y);
}
double Frame(double x, double y) {
    return -std::fabs(std::max(x / 5.0, std::fabs(y) / 4.5) - 0.82);
}
double Blocks(double x, double y) {
    return std::cos(kPi * x / 2.6) * std::cos(kPi * y / 2.4);
}
double Star(double x, double y) {
    const double fromTop = std::atan2(x, -y);
    return 2.5 + 1.9 * std::cos(5 * fromTop) - Radius(x, y);
}
double Chevrons(double x, double y) {
    const double v = y + 2.2 - 0.85 * x;
    return -std::min(std::fabs(v), std::fabs(v - 4.2));
}
double Oval(double x, double y) {
    return -(x * x / 30.0 + y * y / 16.0);
}
double Lantern(double x, double y) {
    return -std::min(std::fabs(std::hypot(x, y * 1.5) - 3.5), std::fabs(x) + std::fabs(y) * 3);
}
double RightArrowField(double x, double y) {
    return Strokes(x, y, {{4.5, 0, 0.3, -4.5}, {4.5, 0, 0.3, 4.5}, {4.5, 0, -4.5, 0}});
}

const Shape kShapes[] = {
    {"diamond", Diamond},
    {"pyramid", Pyramid},
    {"ring", Ring},
    {"letter H", LetterH, true, true},
    {"hourglass", Hourglass},
    {"heart", Heart, true, true},
    {"arrow up", ArrowUp, true, true},
    {"stripes", Stripes},
    {"diamond ring", DiamondRing},
    {"letter A", LetterA, true, true},
    {"bowtie", Bowtie},
    {"butterfly", Butterfly, true, true},
    {"funnel", Funnel},
    {"letter T", LetterT, true, true},
    {"target", Target},
    {"columns", Columns},
    {"cross", Plus},
    {"tree", Tree, true, true},
    {"letter M", LetterM, true, true},
    {"wave", Wave},
    {"twin diamonds", TwinDiamonds},
    {"arrow down", ArrowDown, true, true},
    {"flower", Flower},
    {"letter U", LetterU, true, true},
    {"saltire", Saltire},
    {"crown", Crown, true, true},
    {"frame", Frame},
    {"letter W", LetterW, true, true},
    {"blocks", Blocks},
    {"star", Star, true, true},
    {"letter Y", LetterY, true, true},
    {"chevrons", Chevrons},
    {"oval", Oval},
    {"letter V", LetterV, true, true},
    {"lantern", Lantern, true, true},
};

const Shape kRightArrow = {"arrow right", RightArrowField, false};

}  // namespace

const Shape* Shapes() {
    return kShapes;
}
int ShapeCount() {
    return static_cast<int>(sizeof(kShapes) / sizeof(kShapes[0]));
}
const Shape& RightArrow() {
    return kRightArrow;
}

}  // namespace levels_gen
