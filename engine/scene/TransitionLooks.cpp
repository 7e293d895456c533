/*
 * Turns a transition kind and a progress value into quads and triangles queued on the renderer.
 * paintTransition clamps the progress and picks a look; each look works out where the two scene
 * pictures go at that moment and draws them through TransitionCanvas, which maps window points to
 * texture coordinates. The looks keep no state between frames, apart from one fixed shuffled tile
 * order, so a frame depends only on kind, options and progress. A canvas gives everything the same
 * z, so a look queues the picture that lies behind first and the covering one after it.
 */
#include "engine/scene/TransitionLooks.h"

// [SECTION] Canvas: quads of the scene pictures
// [SECTION] Looks: moves, zooms and jumps
// [SECTION] Looks: wipes and fades
// [SECTION] Looks: tiles, strips and splits
// [SECTION] Looks: flips and the page turn
// [SECTION] The kinds

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>

#include "engine/render/GLProgramCache.h"
#include "engine/render/RadialSweep.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kTileColumns = 12;
constexpr int kTileRows = 16;
constexpr int kSplitParts = 3;

// Fast start, gentle stop: the slope is 2 at t = 0 and 0 at t = 1. Halfway in time, 0.5 gives
// 0.75.
float easeOut(float t)
{
    return 1.0f - (1.0f - t) * (1.0f - t);
}

// Starts and stops with zero slope, and 0, 0.5 and 1 map to themselves, so two halves that each
// use it meet without a jerk. For example 0.25 gives about 0.16.
float easeInOut(float t)
{
    return t * t * (3.0f - 2.0f * t);
}

std::uint8_t alphaOf(float fraction)
{
    // Clamping comes before the cast because a value outside 0..255 would not fit the byte. A
    // fraction of 0.5 is 127.5 and rounds to 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(fraction, 0.0f, 1.0f) * 255.0f));
}

/// The corners of a rectangle in quad order.
void cornersOf(const Rect& r, Vec2 (&corners)[4])
{
    // The order runs in two rows, not around the outline. region() pairs source and target corners
    // by index, so code that builds corners by hand must keep to it.
    corners[0] = Vec2(r.getMinX(), r.getMinY());
    corners[1] = Vec2(r.getMaxX(), r.getMinY());
    corners[2] = Vec2(r.getMinX(), r.getMaxY());
    corners[3] = Vec2(r.getMaxX(), r.getMaxY());
}

/// The rectangle of the same centre scaled by `factor`.
Rect scaledAboutCentre(const Rect& r, float factor)
{
    // A factor of 0 gives an empty rectangle at the centre, which region() drops when it is used
    // as the source. With 0.5, a span of 0..800 becomes 200..600.
    const Size size(r.size.width * factor, r.size.height * factor);
    return Rect(Vec2(r.getMidX() - size.width * 0.5f, r.getMidY() - size.height * 0.5f), size);
}

} // namespace

// [SECTION] Canvas: quads of the scene pictures

TransitionCanvas::TransitionCanvas(Renderer& renderer, Size window, float globalZOrder)
    : m_renderer(renderer), m_window(window), m_z(globalZOrder)
{
}

// Ties a point of the scene picture to a point in the window. The texture coordinate comes from
// the scene point alone, so a quad can be moved, squeezed or mirrored without changing what it
// shows. In a window 800 wide, scene x 200 gives u = 0.25 wherever the vertex lands.
Vertex TransitionCanvas::vertexOf(Vec2 scenePoint, Vec2 windowPoint, Color4B colour) const
{
    Vertex vertex;
    vertex.x = windowPoint.x;
    vertex.y = windowPoint.y;
    vertex.color = colour;
    vertex.u = scenePoint.x / m_window.width;
    vertex.v = scenePoint.y / m_window.height;
    return vertex;
}

void TransitionCanvas::region(Texture2D* scene, const Rect& region, const Vec2 (&corners)[4], std::uint8_t alpha,
                              Color3B tint)
{
    // Looks count on this check: they pass missing scenes and regions that have shrunk to nothing,
    // such as the last sliver of a wipe at t = 1, without testing for them first.
    if (scene == nullptr || alpha == 0 || region.size.width <= 0.0f || region.size.height <= 0.0f) {
        return;
    }
    Vec2 source[4];
    cornersOf(region, source);
    Vertex quad[4];
    // Corner i of the region is drawn at corners[i], so target corners swapped left to right show
    // the region mirrored.
    for (int i = 0; i < 4; ++i) {
        quad[i] = vertexOf(source[i], corners[i], Color4B(tint, alpha));
    }
    m_renderer.addQuad(m_z, scene, GLProgramCache::instance().getGLProgram(ShaderId::PositionTextureColor),
                       BlendFunc::alphaNonPremultiplied(), quad);
}

void TransitionCanvas::regionMoved(Texture2D* scene, const Rect& region, Vec2 offset, std::uint8_t alpha)
{
    Vec2 corners[4];
    // The source region stays as it is and only the target moves. With a zero offset this crops
    // the picture in place, which is how the wipes cut a scene.
    cornersOf(Rect(region.origin + offset, region.size), corners);
    this->region(scene, region, corners, alpha);
}

void TransitionCanvas::whole(Texture2D* scene, Vec2 offset, float scaleX, float scaleY, float degrees, Vec2 pivot,
                             std::uint8_t alpha)
{
    const Vec2 centre(m_window.width * pivot.x, m_window.height * pivot.y);
    // The rightmost matrix acts first: the pivot goes to the origin, then the picture is scaled,
    // turned, and put back with the offset added. Because the offset comes last it is in window
    // units and does not shrink with the scale. With pivot 0.5, scale 0.5 and a window 800 wide,
    // the corner at x = 0 goes to -400, -200 and then 200.
    const Mat4 placement = Mat4::translation(centre.x + offset.x, centre.y + offset.y) *
                           Mat4::rotationZ(-degrees * kPi / 180.0f) * Mat4::scaling(scaleX, scaleY) *
                           Mat4::translation(-centre.x, -centre.y);
    const Rect all(Vec2(), m_window);
    Vec2 corners[4];
    cornersOf(all, corners);
    for (Vec2& corner : corners) {
        corner = placement.transformPoint(corner);
    }
    region(scene, all, corners, alpha);
}

void TransitionCanvas::fan(Texture2D* scene, const std::vector<Vec2>& points)
{
    if (scene == nullptr || points.size() < 3) {
        return;
    }
    std::vector<Vertex> vertices;
    for (Vec2 point : points) {
        // The same point serves as scene and window position, so the fan cuts a shape out of the
        // picture without moving it.
        vertices.push_back(vertexOf(point, point, Color4B::white()));
    }
    std::vector<std::uint16_t> indices;
    // Each triangle joins point 0 to two neighbouring points: five points give (0,1,2), (0,2,3)
    // and (0,3,4). The indices are 16 bits wide, which limits how many points a fan may have.
    for (std::size_t i = 1; i + 1 < vertices.size(); ++i) {
        indices.insert(indices.end(), {0, static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(i + 1)});
    }
    m_renderer.addTriangles(m_z, scene, GLProgramCache::instance().getGLProgram(ShaderId::PositionTextureColor),
                            BlendFunc::alphaNonPremultiplied(), vertices.data(), vertices.size(), indices.data(),
                            indices.size());
}

void TransitionCanvas::fill(const Rect& rect, Color4B colour)
{
    if (colour.a == 0) {
        return;
    }
    Vec2 corners[4];
    cornersOf(rect, corners);
    Vertex quad[4];
    for (int i = 0; i < 4; ++i) {
        // All four corners read the same spot of the white texture, so the colour comes from the
        // vertices alone.
        quad[i] = vertexOf(Vec2(), corners[i], colour);
    }
    m_renderer.addQuad(m_z, Renderer::whiteTexture(), GLProgramCache::instance().getGLProgram(ShaderId::PositionTextureColor),
                       BlendFunc::alphaNonPremultiplied(), quad);
}

namespace {

// [SECTION] Looks: moves, zooms and jumps

/// In comes from `from` (a multiple of the window); with `push` the out scene leaves the other way.
void moveIn(TransitionCanvas& canvas, float t, Vec2 from, bool push)
{
    const Size w = canvas.window();
    const float e = easeOut(t);
    const Vec2 start(from.x * w.width, from.y * w.height);
    // The two offsets always differ by exactly `start`, so in a push the scenes stay edge to edge.
    // Coming from the right in a window 800 wide, at t = 0.5 (e = 0.75) in stands at 200 and out
    // at -600. Without a push out stays still and in, queued later, covers it.
    canvas.whole(canvas.outScene, push ? -start * e : Vec2());
    canvas.whole(canvas.inScene, start * (1.0f - e));
}

// Four equal quarters: out shrinks to half size, out hops off to the left, in hops on from the
// right, in grows to full size. Each quarter starts at the scale and offset where the one before
// ended, so a change to one must be matched in its neighbour.
void jumpZoom(TransitionCanvas& canvas, float t)
{
    const Size w = canvas.window();
    const float jumpHeight = w.height * 0.25f;
    if (t < 0.25f) {
        const float scale = 1.0f - 0.5f * (t / 0.25f);
        canvas.whole(canvas.outScene, Vec2(), scale, scale);
    } else if (t < 0.5f) {
        const float u = (t - 0.25f) / 0.25f;
        // The sine is 0 at both ends of the hop and 1 in the middle, so the picture leaves and
        // lands at its resting height. At u = 1 the half-size picture is a full window width away
        // and out of sight.
        canvas.whole(canvas.outScene, Vec2(-w.width * u, jumpHeight * std::sin(kPi * u)), 0.5f, 0.5f);
    } else if (t < 0.75f) {
        const float u = (t - 0.5f) / 0.25f;
        canvas.whole(canvas.inScene, Vec2(w.width * (1.0f - u), jumpHeight * std::sin(kPi * u)), 0.5f, 0.5f);
    } else {
        const float scale = 0.5f + 0.5f * ((t - 0.75f) / 0.25f);
        canvas.whole(canvas.inScene, Vec2(), scale, scale);
    }
}

void shrinkGrow(TransitionCanvas& canvas, float t)
{
    const float e = easeOut(t);
    // The pivots lie a third and two thirds across the window, so out closes to a point left of
    // the middle while in opens from a point right of it. The scales add up to 1: at t = 0.5 out
    // is at 0.25 and in at 0.75.
    canvas.whole(canvas.outScene, Vec2(), 1.0f - e, 1.0f - e, 0.0f, Vec2(1.0f / 3.0f, 0.5f));
    canvas.whole(canvas.inScene, Vec2(), e, e, 0.0f, Vec2(2.0f / 3.0f, 0.5f));
}

void rotoZoom(TransitionCanvas& canvas, float t)
{
    // The scenes change over at scale 0, where neither can be seen. 720 degrees is two full turns,
    // so out starts upright and in ends upright; in unwinds the other way as its angle falls back
    // to 0. At t = 0.25 out is at half size after one turn.
    if (t < 0.5f) {
        const float u = t / 0.5f;
        canvas.whole(canvas.outScene, Vec2(), 1.0f - u, 1.0f - u, 720.0f * u);
    } else {
        const float u = (t - 0.5f) / 0.5f;
        canvas.whole(canvas.inScene, Vec2(), u, u, 720.0f * (1.0f - u));
    }
}

// [SECTION] Looks: wipes and fades

void radialWipe(TransitionCanvas& canvas, float t, bool clockwise)
{
    const Rect all(Vec2(), canvas.window());
    canvas.whole(canvas.inScene, Vec2());
    // The sweep is asked for the share of out that is still left, 1 - t, and is laid over the
    // whole of in.
    canvas.fan(canvas.outScene, radialSweep(all, Vec2(all.getMidX(), all.getMidY()), 1.0f - t, clockwise));
}

void wipe(TransitionCanvas& canvas, float t, TransitionKind kind)
{
    const Size w = canvas.window();
    const Rect all(Vec2(), w);
    switch (kind) {
    case TransitionKind::WipeHorizontal:
        canvas.whole(canvas.inScene, Vec2());
        // What is kept starts at the left edge, so the cut travels from right to left: at t = 0.25
        // in a window 800 wide, x 0..600 of out remains. The picture is cropped, not squeezed.
        canvas.regionMoved(canvas.outScene, Rect(0, 0, w.width * (1.0f - t), w.height), Vec2());
        break;
    case TransitionKind::WipeVertical:
        canvas.whole(canvas.inScene, Vec2());
        // With y pointing up, keeping the part that starts at 0 keeps the bottom, so the cut moves
        // downward.
        canvas.regionMoved(canvas.outScene, Rect(0, 0, w.width, w.height * (1.0f - t)), Vec2());
        break;
    case TransitionKind::WipeCentreOut:
        // The one wipe with the layers the other way round: in is the part that is cut out, so out
        // has to lie beneath it.
        canvas.whole(canvas.outScene, Vec2());
        canvas.regionMoved(canvas.inScene, scaledAboutCentre(all, t), Vec2());
        break;
    // Serves WipeEdgesIn, the only other kind paintTransition sends here.
    default:
        canvas.whole(canvas.inScene, Vec2());
        canvas.regionMoved(canvas.outScene, scaledAboutCentre(all, 1.0f - t), Vec2());
        break;
    }
}

void fadeThrough(TransitionCanvas& canvas, float t, Color3B colour)
{
    const Rect all(Vec2(), canvas.window());
    // The colour is fully opaque at t = 0.5 from both sides, which hides the change of scene. At t
    // = 0.25 its alpha is 128.
    if (t < 0.5f) {
        canvas.whole(canvas.outScene, Vec2());
        canvas.fill(all, Color4B(colour, alphaOf(t / 0.5f)));
    } else {
        canvas.whole(canvas.inScene, Vec2());
        canvas.fill(all, Color4B(colour, alphaOf(1.0f - (t - 0.5f) / 0.5f)));
    }
}

// [SECTION] Looks: tiles, strips and splits

/// Out's cells shrink away, each from when the wave reaches it (`delayOf` 0..1 per cell).
template <class DelayOf>
void cellsShrinkAway(TransitionCanvas& canvas, float t, int columns, int rows, DelayOf delayOf)
{
    const Size w = canvas.window();
    const Size cell(w.width / static_cast<float>(columns), w.height / static_cast<float>(rows));
    canvas.whole(canvas.inScene, Vec2());
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // Doubling t leaves room for the longest delay plus the shrinking itself, so every
            // cell takes half the transition to vanish. Delay 0 shrinks over t 0..0.5 and delay 1
            // over 0.5..1; with delay 0.5 a cell is half gone at t = 0.5. Delays above 1 would
            // leave cells standing at the end.
            const float gone = std::clamp(t * 2.0f - delayOf(column, row), 0.0f, 1.0f);
            if (gone >= 1.0f) {
                continue;
            }
            const Rect tile(Vec2(cell.width * static_cast<float>(column), cell.height * static_cast<float>(row)), cell);
            Vec2 corners[4];
            cornersOf(scaledAboutCentre(tile, 1.0f - gone), corners);
            // The source is the full tile and only the target is smaller, so the tile's picture
            // shrinks with it rather than being cropped.
            canvas.region(canvas.outScene, tile, corners);
        }
    }
}

void tilesTurnOff(TransitionCanvas& canvas, float t)
{
    const Size w = canvas.window();
    const Size cell(w.width / kTileColumns, w.height / kTileRows);
    constexpr int tileCount = kTileColumns * kTileRows;
    // The same random order every time, so runs are repeatable.
    static const std::vector<int> order = [] {
        // Runs on the first call only; the static keeps the result. A new shuffle per frame would
        // make tiles that are already off flicker back on.
        std::vector<int> indices(tileCount);
        std::iota(indices.begin(), indices.end(), 0);
        std::mt19937 generator(20240611u);
        std::shuffle(indices.begin(), indices.end(), generator);
        return indices;
    }();
    // The first `turnedOff` entries of the order are gone and the loop draws the rest. Of 192
    // tiles, 96 are off at t = 0.5; at t = 1 the loop has nothing left to draw.
    const int turnedOff = static_cast<int>(t * static_cast<float>(tileCount));
    canvas.whole(canvas.inScene, Vec2());
    for (int rank = turnedOff; rank < tileCount; ++rank) {
        const int tile = order[static_cast<std::size_t>(rank)];
        // Tile numbers run along the rows from the bottom left: tile 30 with 12 columns is column
        // 6, row 2.
        const Rect rect(Vec2(cell.width * static_cast<float>(tile % kTileColumns),
                             cell.height * static_cast<float>(tile / kTileColumns)),
                        cell);
        canvas.regionMoved(canvas.outScene, rect, Vec2());
    }
}

/// First half: out's parts slide apart, alternately; second half: in's parts slide together.
void split(TransitionCanvas& canvas, float t, bool rows)
{
    const Size w = canvas.window();
    const bool leaving = t < 0.5f;
    Texture2D* scene = leaving ? canvas.outScene : canvas.inScene;
    // Goes from 0 up to 1 while out leaves and back to 0 while in arrives. At the changeover every
    // part is a full window away, so the swap is not seen.
    const float apart = leaving ? easeInOut(t / 0.5f) : 1.0f - easeInOut((t - 0.5f) / 0.5f);
    for (int part = 0; part < kSplitParts; ++part) {
        // Even parts go right (or up), odd parts left (or down); with three parts the outer two
        // move together against the middle one.
        const float direction = part % 2 == 0 ? 1.0f : -1.0f;
        const float share = 1.0f / kSplitParts;
        const Rect rect = rows ? Rect(0, w.height * share * static_cast<float>(part), w.width, w.height * share)
                               : Rect(w.width * share * static_cast<float>(part), 0, w.width * share, w.height);
        const Vec2 offset = rows ? Vec2(direction * apart * w.width, 0) : Vec2(0, direction * apart * w.height);
        canvas.regionMoved(scene, rect, offset);
    }
}

// [SECTION] Looks: flips and the page turn

enum class FlipAxis { Vertical, Horizontal, Diagonal };

/// The first half turns out over to its edge; the second half turns in from the edge.
void flip(TransitionCanvas& canvas, float t, FlipAxis axis, bool secondOrientation)
{
    const Size w = canvas.window();
    const bool outSide = t < 0.5f;
    // The angle climbs to a quarter turn at t = 0.5 and falls back, so the cosine narrows the
    // picture to a line and widens it again. The scene changes at that line. At t = 0.25 the angle
    // is 45 degrees and the squeeze about 0.71.
    const float angle = kPi * (outSide ? t : 1.0f - t);
    const float squeeze = std::cos(angle);
    // The edge that swings toward the viewer grows a little: a hint of depth.
    const float depth = 0.15f * std::sin(angle) * (secondOrientation ? 1.0f : -1.0f) * (outSide ? 1.0f : -1.0f);
    const Vec2 centre(w.width * 0.5f, w.height * 0.5f);
    const Rect all(Vec2(), w);
    Vec2 corners[4];
    cornersOf(all, corners);
    for (Vec2& corner : corners) {
        Vec2 d = corner - centre;
        switch (axis) {
        case FlipAxis::Vertical: {
            // One side grows by `depth` and the other shrinks by it. For the second orientation at
            // t = 0.25, depth is about 0.106, so the right edge is 1.106 times its height and the
            // left 0.894. Depth changes sign at halftime, so the taller edge switches sides as the
            // new scene appears.
            const float side = d.x >= 0.0f ? 1.0f : -1.0f;
            d = Vec2(d.x * squeeze, d.y * (1.0f + side * depth));
            break;
        }
        case FlipAxis::Horizontal: {
            const float side = d.y >= 0.0f ? 1.0f : -1.0f;
            d = Vec2(d.x * (1.0f + side * depth), d.y * squeeze);
            break;
        }
        case FlipAxis::Diagonal: {
            // Splits the corner's offset into a part along the diagonal and a part across it, and
            // squeezes only the second. The two corners on the diagonal therefore stay put while
            // the others swing in. The second orientation uses the diagonal from bottom left to
            // top right, the first the other one; `depth` plays no part here.
            Vec2 along(w.width, secondOrientation ? w.height : -w.height);
            along = along / along.length();
            const float a = d.dot(along);
            const Vec2 across = d - along * a;
            d = along * a + across * squeeze;
            break;
        }
        }
        corner = centre + d;
    }
    canvas.region(outSide ? canvas.outScene : canvas.inScene, all, corners);
}

/// The page folds at `fold`; what lies right of the fold turns over onto its left, darker.
void curledPage(TransitionCanvas& canvas, Texture2D* page, float fold)
{
    const Size w = canvas.window();
    canvas.regionMoved(page, Rect(0, 0, fold, w.height), Vec2());
    const float backWidth = w.width - fold;
    // With the fold at the right edge the page lies flat and has no back to show.
    if (backWidth <= 0.0f) {
        return;
    }
    // Mirrored: the region's right edge lands at the fold's far side.
    const Vec2 corners[4] = {Vec2(fold, 0), Vec2(fold - backWidth, 0), Vec2(fold, w.height),
                             Vec2(fold - backWidth, w.height)};
    // The back reaches from the fold to 2 * fold - width. In a window 800 wide with the fold at
    // 600, the strip 600..800 is drawn over 400..600, with the page's right edge at 400. Once the
    // fold is left of the middle, the back runs out past the left edge. It is queued after the
    // flat part because it lies on top of it.
    canvas.region(page, Rect(fold, 0, backWidth, w.height), corners, 255, Color3B(150, 150, 150));
}

void pageTurn(TransitionCanvas& canvas, float t, bool backwards)
{
    const Size w = canvas.window();
    const float e = easeInOut(t);
    // The turning page is always on top: forwards it is out, with the fold moving from right to
    // left; backwards it is in, with the fold moving from left to right.
    if (backwards) {
        canvas.whole(canvas.outScene, Vec2());
        curledPage(canvas, canvas.inScene, w.width * e);
    } else {
        canvas.whole(canvas.inScene, Vec2());
        curledPage(canvas, canvas.outScene, w.width * (1.0f - e));
    }
}

bool isSecondOrientation(TransitionKind kind, TransitionOrientation orientation)
{
    // An explicit orientation decides by itself, whatever the kind, so DownOver on FlipX counts as
    // the second one. Only Default falls through to the choice by kind: first for FlipY, second
    // for the others.
    switch (orientation) {
    case TransitionOrientation::RightOver:
    case TransitionOrientation::DownOver: return true;
    case TransitionOrientation::LeftOver:
    case TransitionOrientation::UpOver: return false;
    case TransitionOrientation::Default: break;
    }
    return kind != TransitionKind::FlipY;
}

} // namespace

// [SECTION] The kinds

void paintTransition(TransitionKind kind, const TransitionOptions& options, float progress, TransitionCanvas& canvas)
{
    const float t = std::clamp(progress, 0.0f, 1.0f);
    // The highest column and row index, not the count, so that dividing by it gives exactly 1 for
    // the last tile and the delays fill the whole 0..1 range.
    const float columns = kTileColumns - 1;
    const float rows = kTileRows - 1;
    switch (kind) {
    case TransitionKind::JumpZoom: jumpZoom(canvas, t); break;
    case TransitionKind::RadialCCW: radialWipe(canvas, t, false); break;
    case TransitionKind::RadialCW: radialWipe(canvas, t, true); break;
    case TransitionKind::WipeHorizontal:
    case TransitionKind::WipeVertical:
    case TransitionKind::WipeCentreOut:
    case TransitionKind::WipeEdgesIn: wipe(canvas, t, kind); break;
    case TransitionKind::CrossFade:
        // Out stays opaque beneath while only in's alpha rises. Fading both would let whatever
        // lies behind show through midway.
        canvas.whole(canvas.outScene, Vec2());
        canvas.whole(canvas.inScene, Vec2(), 1.0f, 1.0f, 0.0f, Vec2(0.5f, 0.5f), alphaOf(t));
        break;
    case TransitionKind::PageTurn: pageTurn(canvas, t, options.backwards); break;
    case TransitionKind::TilesFadeTopRight:
        // The delay is the mean of the column and row fractions: 0 for the bottom left tile, 0.5
        // for the bottom right one and 1 for the top right one, so the wave runs along the
        // diagonal.
        cellsShrinkAway(canvas, t, kTileColumns, kTileRows,
                        [&](int c, int r) { return (static_cast<float>(c) / columns + static_cast<float>(r) / rows) * 0.5f; });
        break;
    case TransitionKind::TilesFadeBottomLeft:
        cellsShrinkAway(canvas, t, kTileColumns, kTileRows, [&](int c, int r) {
            return 1.0f - (static_cast<float>(c) / columns + static_cast<float>(r) / rows) * 0.5f;
        });
        break;
    case TransitionKind::StripsFadeUp:
        cellsShrinkAway(canvas, t, 1, kTileRows, [&](int, int r) { return static_cast<float>(r) / rows; });
        break;
    case TransitionKind::StripsFadeDown:
        cellsShrinkAway(canvas, t, 1, kTileRows, [&](int, int r) { return 1.0f - static_cast<float>(r) / rows; });
        break;
    case TransitionKind::TilesTurnOff: tilesTurnOff(canvas, t); break;
    case TransitionKind::SplitRows: split(canvas, t, true); break;
    case TransitionKind::SplitColumns: split(canvas, t, false); break;
    case TransitionKind::FadeThroughColour: fadeThrough(canvas, t, options.colour); break;
    case TransitionKind::FlipX: flip(canvas, t, FlipAxis::Vertical, isSecondOrientation(kind, options.orientation)); break;
    case TransitionKind::FlipY: flip(canvas, t, FlipAxis::Horizontal, isSecondOrientation(kind, options.orientation)); break;
    case TransitionKind::FlipAngular:
        flip(canvas, t, FlipAxis::Diagonal, isSecondOrientation(kind, options.orientation));
        break;
    case TransitionKind::ShrinkGrow: shrinkGrow(canvas, t); break;
    case TransitionKind::RotoZoom: rotoZoom(canvas, t); break;
    // The vector is where in starts, in window sizes from its final place, with y pointing up; the
    // flag says whether out is pushed away.
    case TransitionKind::MoveInLeft: moveIn(canvas, t, Vec2(-1, 0), false); break;
    case TransitionKind::MoveInRight: moveIn(canvas, t, Vec2(1, 0), false); break;
    case TransitionKind::MoveInBottom: moveIn(canvas, t, Vec2(0, -1), false); break;
    case TransitionKind::MoveInTop: moveIn(canvas, t, Vec2(0, 1), false); break;
    case TransitionKind::SlideInLeft: moveIn(canvas, t, Vec2(-1, 0), true); break;
    case TransitionKind::SlideInRight: moveIn(canvas, t, Vec2(1, 0), true); break;
    case TransitionKind::SlideInTop: moveIn(canvas, t, Vec2(0, 1), true); break;
    case TransitionKind::SlideInBottom: moveIn(canvas, t, Vec2(0, -1), true); break;
    }
}

} // namespace engine
