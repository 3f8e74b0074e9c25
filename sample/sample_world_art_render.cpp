// The scene renderer of the sample world's art: one ray per pixel into
// capsules and flat polygons, lit from the south-west above, and the
// shadows the shapes cast on the ground.
#include "support/fast_in_debug.h"

#include <algorithm>
#include <cmath>

#include "sample/sample_world_art.h"

namespace sample_world::art {

// ---------------------------------------------------------------- vectors and shapes

vec3 cross(vec3 a, vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

// Returns the unit vector along `a`; a length at or below 1e-12 gives straight up (0, 0, 1)
// instead of a division by zero.
vec3 normalised(vec3 a) {
    const double length = std::sqrt(dot(a, a));
    return length > 1e-12 ? a * (1 / length) : vec3{0, 0, 1};
}

// Rotates counter-clockwise about the vertical axis through the origin, keeping height. For
// example, (1, 0, z) turned 90 degrees gives about (0, 1, z).
vec3 turned(vec3 p, double degrees) {
    const double r = degrees * M_PI / 180, c = std::cos(r), s = std::sin(r);
    return {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
}

// A capsule is the segment a-b swept by `radius`. `polygon` keeps its default, so the renderer and
// shadow code treat it as a round shape.
shape capsule(vec3 a, vec3 b, double radius, paint look) {
    shape s;
    s.a = a, s.b = b, s.radius = radius, s.look = look;
    return s;
}

// Both ends coincide, which makes hit_capsule fall straight through to hit_sphere.
shape ball(vec3 centre, double radius, paint look) { return capsule(centre, centre, radius, look); }

// Corners should lie in one plane and go round a convex outline in order. hit_polygon takes the
// plane from the first three corners and decides coverage from the projected outline.
shape flat(std::vector<vec3> corners, paint look) {
    shape s;
    s.polygon = true;
    s.corners = std::move(corners);
    s.look = look;
    return s;
}

// Each of the w*h pixels starts with index -1 and layer -1, and with depth 1e30 so that any hit is
// nearer.
render::render(int w, int h)
    : width(w), height(h), index(static_cast<std::size_t>(w) * h, -1), depth(index.size(), 1e30),
      layer(index.size(), -1) {}

namespace {

// Points west (-x), south (-y) and up, since y is north in on_screen and pixel_ray. Only its
// direction matters, so it is normalised once.
const vec3 towards_light = normalised({-0.5, -0.4, 0.85});

struct screen_point {
    double x, y;
};

// Parallel projection: x runs right, and both north and height move a point up the screen, north
// scaled by `squash`. For example, with origin (64, 190), scale 1 and squash 0.2, the point (0,
// 10, 5) lands at (64, 183).
screen_point on_screen(vec3 p, const camera& cam) {
    return {cam.origin_x + cam.scale * p.x, cam.origin_y - cam.scale * (cam.squash * p.y + p.z)};
}

struct ray {
    vec3 from, along;
};

// The ray through the centre of pixel (x, y), starting well in front of
// everything; `along` is the camera's view direction.
ray pixel_ray(int x, int y, const camera& cam, vec3 along) {
    // This step inverts on_screen's x.
    const double wx = (x + 0.5 - cam.origin_x) / cam.scale;
    // On its own, the pixel only fixes squash*y + z. The ray starts at y = 0 with z = q. `along`
    // is proportional to (0, 1, -squash), so squash*y + z stays q along the whole ray, and every
    // point on it projects to this pixel.
    const double q = (cam.origin_y - y - 0.5) / cam.scale;  // squash * north + up
    // Starting 2000 units back keeps t positive for shapes within that distance. t grows away from
    // the viewer, so a smaller t means nearer.
    constexpr double back = 2000;
    return {vec3{wx, 0, q} - along * back, along};
}

struct hit {
    double t;
    vec3 normal;
};

// Solves the quadratic with `along` as a unit vector, using the half-coefficient b, and takes the
// nearer root -b - sqrt(h). The normal runs from the centre to the hit point.
bool hit_sphere(const ray& r, vec3 centre, double radius, hit& out) {
    const vec3 oc = r.from - centre;
    const double b = dot(oc, r.along), c = dot(oc, oc) - radius * radius, h = b * b - c;
    if (h < 0) return false;
    out.t = -b - std::sqrt(h);
    out.normal = normalised(r.from + r.along * out.t - centre);
    return true;
}

// Tests the cylinder body first, then the two spherical end caps. The segment must have nonzero
// length to have a body; a degenerate one is just a sphere.
bool hit_capsule(const ray& r, vec3 a, vec3 b, double radius, hit& out) {
    const vec3 ba = b - a, oa = r.from - a;
    if (dot(ba, ba) < 1e-12) return hit_sphere(r, a, radius, out);
    const double baba = dot(ba, ba), bard = dot(ba, r.along), baoa = dot(ba, oa);
    const double rdoa = dot(r.along, oa), oaoa = dot(oa, oa);
    // k is zero when the ray runs parallel to the axis. In that case only the caps can be hit.
    const double k = baba - bard * bard;
    if (baba > 1e-9 && k > 1e-9) {
        const double bb = baba * rdoa - baoa * bard, c = baba * oaoa - baoa * baoa - radius * radius * baba;
        const double h = bb * bb - k * c;
        if (h < 0) return false;
        // y is the hit's position along the axis, scaled by baba. Only 0 < y < baba lies on the
        // side wall between the ends.
        const double t = (-bb - std::sqrt(h)) / k, y = baoa + t * bard;
        if (y > 0 && y < baba) {
            const vec3 p = r.from + r.along * t;
            out.t = t;
            // The normal points away from the nearest point on the axis.
            out.normal = normalised(p - (a + ba * (y / baba)));
            return true;
        }
    }
    // This is reached for parallel rays and for side hits beyond the ends. It takes whichever end
    // sphere is hit first.
    hit first{}, second{};
    const bool ha = hit_sphere(r, a, radius, first), hb = hit_sphere(r, b, radius, second);
    if (!ha && !hb) return false;
    out = !hb || (ha && first.t < second.t) ? first : second;
    return true;
}

// A point is inside when it lies on the same side of every edge, so either winding works. Edges
// with the point on their line are skipped, so boundary points count as inside.
bool inside_convex(const std::vector<screen_point>& poly, double x, double y) {
    int sign = 0;
    const screen_point* corners = poly.data();
    const std::size_t n = poly.size();
    for (std::size_t i = 0; i < n; ++i) {
        const screen_point& p = corners[i];
        const screen_point& q = corners[i + 1 < n ? i + 1 : 0];
        const double side = (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x);
        if (std::abs(side) < 1e-12) continue;
        const int s = side > 0 ? 1 : -1;
        if (sign != 0 && s != sign) return false;
        sign = s;
    }
    return true;
}

bool hit_polygon(const ray& r, const shape& s, const std::vector<screen_point>& outline, double px, double py,
                 hit& out) {
    // Coverage comes from the screen outline; the plane then supplies only the depth and the
    // normal.
    if (s.corners.size() < 3 || !inside_convex(outline, px, py)) return false;
    vec3 n = normalised(cross(s.corners[1] - s.corners[0], s.corners[2] - s.corners[0]));
    const double facing = dot(n, r.along);
    // A plane seen edge-on gives no hit rather than a huge t.
    if (std::abs(facing) < 1e-6) return false;
    out.t = dot(s.corners[0] - r.from, n) / facing;
    // The normal is flipped towards the viewer so that back faces are lit like front faces.
    out.normal = facing > 0 ? n * -1 : n;  // the side the viewer sees
    return true;
}

// Lambert lighting mapped onto shades: unlit gives round(5.75) = 6 and full light 14, before
// `lift` is added. For example, light 0.5 gives 3 + 11*0.625 = 9.875, which rounds to 10. A
// texture callback also receives the world hit point and normal.
int lit_index(const shape& s, const ray& r, const hit& h) {
    const double light = std::max(0.0, dot(h.normal, towards_light));
    const int shade = static_cast<int>(std::lround(3 + 11 * (0.25 + 0.75 * light))) + s.look.lift;
    if (s.look.texture) return s.look.texture(s.look.ramp, shade, r.from + r.along * h.t, h.normal);
    return index_of(s.look.ramp, shade);
}

struct pixel_box {
    int x0, y0, x1, y1;
};

pixel_box bounds_of(const shape& s, const camera& cam) {
    double x0 = 1e30, y0 = 1e30, x1 = -1e30, y1 = -1e30;
    auto grow = [&](vec3 p, double margin) {
        const screen_point q = on_screen(p, cam);
        x0 = std::min(x0, q.x - margin), x1 = std::max(x1, q.x + margin);
        y0 = std::min(y0, q.y - margin), y1 = std::max(y1, q.y + margin);
    };
    if (s.polygon) {
        for (const vec3& c : s.corners) grow(c, 1);
    } else {
        const double margin = s.radius * cam.scale * 1.2 + 1;
        grow(s.a, margin);
        grow(s.b, margin);
    }
    return {static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)), static_cast<int>(std::ceil(x1)),
            static_cast<int>(std::ceil(y1))};
}

// The box is clamped to the picture. For an off-screen shape, x0 > x1 or y0 > y1, and the pixel
// loops do nothing.
pixel_box box_of(const shape& s, const camera& cam, int w, int h) {
    const pixel_box b = bounds_of(s, cam);
    return {std::max(0, b.x0), std::max(0, b.y0), std::min(w - 1, b.x1), std::min(h - 1, b.y1)};
}

// Light travels along -towards_light: a point at height z falls on the
// ground moved by z / light.z against the light.
vec3 on_ground(vec3 p) {
    // For example, a point 17 high falls 17/0.85 = 20 light units back, moving 10 east and 8
    // north, since only the ratios of towards_light matter.
    const double k = p.z / towards_light.z;
    return vec3{p.x - towards_light.x * k, p.y - towards_light.y * k, 0};
}

// Only the points are flattened and the radius is kept, so a capsule's shadow is the flattened
// segment widened by its full radius.
shape shadow_shape(const shape& s) {
    shape projected = s;
    projected.a = on_ground(s.a), projected.b = on_ground(s.b);
    for (vec3& c : projected.corners) c = on_ground(c);
    return projected;
}

// The pixels around the origin (0, 0) that the shapes, or their shadows,
// may cover.
pixel_box bounds_of(const std::vector<shape>& shapes, bool shadows) {
    // The box starts inverted at plus or minus 2^20, so the first shape sets it. An empty list
    // returns it still inverted.
    pixel_box all{1 << 20, 1 << 20, -(1 << 20), -(1 << 20)};
    for (const shape& s : shapes) {
        const pixel_box b = bounds_of(shadows ? shadow_shape(s) : s, camera{});
        all = {std::min(all.x0, b.x0), std::min(all.y0, b.y0), std::max(all.x1, b.x1), std::max(all.y1, b.y1)};
    }
    return all;
}

}  // namespace

void draw_shapes(render& r, const std::vector<shape>& shapes, const camera& cam) {
    // The view looks north and down, following the squash of on_screen.
    const vec3 along = normalised({0, 1, -cam.squash});
    for (const shape& s : shapes) {
        std::vector<screen_point> outline;
        for (const vec3& c : s.corners) outline.push_back(on_screen(c, cam));
        const pixel_box box = box_of(s, cam, r.width, r.height);
        for (int y = box.y0; y <= box.y1; ++y)
            for (int x = box.x0; x <= box.x1; ++x) {
                const ray ray = pixel_ray(x, y, cam, along);
                hit h{};
                const bool found = s.polygon ? hit_polygon(ray, s, outline, x + 0.5, y + 0.5, h)
                                             : hit_capsule(ray, s.a, s.b, s.radius, h);
                // Only a strictly nearer hit replaces the pixel, so on ties the shape drawn
                // earlier stays.
                if (!found || h.t >= r.depth[r.at(x, y)]) continue;
                r.depth[r.at(x, y)] = h.t;
                r.index[r.at(x, y)] = lit_index(s, ray, h);
                // The layer is recorded per pixel together with the colour.
                r.layer[r.at(x, y)] = s.look.layer;
            }
    }
}

std::array<int, 4> shapes_bounds(const std::vector<shape>& shapes, bool shadows) {
    const pixel_box b = bounds_of(shapes, shadows);
    return {b.x0, b.y0, b.x1, b.y1};
}

// Marks every pixel under any shape's ground shadow. This is a union without depth, and it is
// independent of draw_shapes.
std::vector<bool> shadow_of(int w, int h, const std::vector<shape>& shapes, const camera& cam) {
    std::vector<bool> covered(static_cast<std::size_t>(w) * h, false);
    for (const shape& s : shapes) {
        const shape projected = shadow_shape(s);
        std::vector<screen_point> outline;
        for (const vec3& c : projected.corners) outline.push_back(on_screen(c, cam));
        const pixel_box box = box_of(projected, cam, w, h);
        const vec3 ab = projected.b - projected.a;
        for (int y = box.y0; y <= box.y1; ++y)
            for (int x = box.x0; x <= box.x1; ++x) {
                bool in = false;
                if (s.polygon) {
                    in = s.corners.size() >= 3 && inside_convex(outline, x + 0.5, y + 0.5);
                } else {
                    // On the ground z is 0, so the pixel's north coordinate is q / squash.
                    const vec3 g{(x + 0.5 - cam.origin_x) / cam.scale,
                                 (cam.origin_y - y - 0.5) / (cam.scale * cam.squash), 0};
                    const double len2 = dot(ab, ab);
                    // t is clamped to the segment, so g is compared with its nearest point on it.
                    // A zero-length shadow segment uses end a.
                    const double t = len2 > 1e-9 ? std::clamp(dot(g - projected.a, ab) / len2, 0.0, 1.0) : 0;
                    const vec3 d = g - (projected.a + ab * t);
                    in = dot(d, d) <= s.radius * s.radius;
                }
                if (in) covered[static_cast<std::size_t>(y) * w + x] = true;
            }
    }
    return covered;
}

void turn_all(std::vector<shape>& shapes, double degrees) {
    move_points(shapes, [degrees](vec3 p) { return turned(p, degrees); });
}

// Finds the lowest point of the chosen layer, or of every shape when layer < 0, counting capsule
// radii. It then lowers all shapes together so that point sits at z = 0.
void rest_on_ground(std::vector<shape>& shapes, int layer) {
    double lowest = 1e9;
    for (const shape& s : shapes) {
        if (layer >= 0 && s.look.layer != layer) continue;
        lowest = std::min({lowest, s.a.z - s.radius, s.b.z - s.radius});
        for (const vec3& c : s.corners) lowest = std::min(lowest, c.z);
    }
    move_points(shapes, [lowest](vec3 p) { return p - vec3{0, 0, lowest}; });
}

// Builds six flat faces. The corners are turned by `turn` degrees about the vertical line through
// `centre`. Each face lists its corners in order round the rectangle, as inside_convex needs.
void add_box(std::vector<shape>& out, vec3 centre, vec3 half, double turn, paint look) {
    auto corner = [&](int sx, int sy, int sz) {
        return centre + turned({sx * half.x, sy * half.y, sz * half.z}, turn);
    };
    const int faces[6][4][3] = {{{-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}},        // top
                                {{-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1}},    // -y
                                {{-1, 1, -1}, {1, 1, -1}, {1, 1, 1}, {-1, 1, 1}},        // +y
                                {{-1, -1, -1}, {-1, 1, -1}, {-1, 1, 1}, {-1, -1, 1}},    // -x
                                {{1, -1, -1}, {1, 1, -1}, {1, 1, 1}, {1, -1, 1}},        // +x
                                {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}}};   // bottom
    for (const auto& face : faces) {
        std::vector<vec3> corners;
        for (const auto& c : face) corners.push_back(corner(c[0], c[1], c[2]));
        out.push_back(flat(corners, look));
    }
}

void add_prism(std::vector<shape>& out, vec3 base, double radius, double height, int sides, paint side,
               paint top) {
    std::vector<vec3> rim;
    for (int i = 0; i < sides; ++i) {
        // The half-step offset puts corners between the axes; with 4 sides they sit at 45, 135,
        // 225 and 315 degrees, so the faces face along the axes.
        const double a = 2 * M_PI * (i + 0.5) / sides;
        rim.push_back(base + vec3{radius * std::cos(a), radius * std::sin(a), 0});
    }
    const vec3 up{0, 0, height};
    for (int i = 0; i < sides; ++i) {
        const vec3 p = rim[i], q = rim[(i + 1) % sides];
        // This adds one quad per side plus a lid, with no bottom.
        out.push_back(flat({p, q, q + up, p + up}, side));
    }
    std::vector<vec3> lid;
    for (const vec3& p : rim) lid.push_back(p + up);
    out.push_back(flat(lid, top));
}

}  // namespace sample_world::art
