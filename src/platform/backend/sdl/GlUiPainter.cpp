/*
 * Turns UI items, immediate GUI commands and on-screen touch zones into ImGui draw list
 * primitives. Text from all three goes through PaintText, and pictures go through TextureFor,
 * where a result of 0 means there is nothing to bind. Primitives are appended in the order given,
 * so later ones cover earlier ones. An ImGui context with a built font atlas must be current,
 * because the code reads its font and its white pixel.
 */
#include "platform/backend/sdl/GlUiPainter.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/backend/sdl/GlFontSet.h"
#include "platform/backend/sdl/GlTextureCache.h"
#include "platform/input/TouchControls.h"
#include "platform/render/TextureLibrary.h"

namespace hc {

namespace {

constexpr float kPi = 3.14159265358979f;
// The GUI pass's text size, as the usual default skin.
constexpr float kGuiFontSize = 14;

// Clamping lets callers scale alpha freely: 0.45 * 3 = 1.35 becomes 255 rather than wrapping
// round. Values are rounded, so 0.5 gives 128.
ImU32 ToImColor(const Color& c) {
    auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return IM_COL32(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

ImVec2 Im(const Vector2& v) {
    return ImVec2(v.x, v.y);
}

// The name is widened to pointer size first, so that the cast to the texture id does not change
// width.
ImTextureID TexId(unsigned gl) {
    return reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(gl));
}

// A point of the element's quad: u from its left edge to its right, v from its bottom to its top.
struct Quad {
    // At works from bl, br and tl alone, so the quad is taken to be a parallelogram, which holds
    // for a rectangle that was moved, scaled or rotated.
    Vector2 tl, tr, br, bl;
    Vector2 At(float u, float v) const { return bl + (br - bl) * u + (tl - bl) * v; }
};

// Where the ray from the square's centre at that angle (degrees, counter-clockwise from +u)
// leaves the unit square.
Vector2 SquareEdge(float degrees) {
    const float a = degrees * kPi / 180.0f;
    const float dx = std::cos(a), dy = std::sin(a);
    // Stretches the ray until its longer component reaches 0.5. At 45 degrees both are about
    // 0.707, t is about 0.707 and the result is the corner (1, 1); at 90 degrees it is (0.5, 1).
    // The larger of the two is at least 0.707, so the division cannot be by zero.
    const float t = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
    return {0.5f + dx * t, 0.5f + dy * t};
}

}  // namespace

// Returns 0 both for an empty reference and for one that cannot be resolved. Otherwise Get may
// upload pixels, so the GL context must be current while painting.
unsigned GlUiPainter::TextureFor(const UITexture& texture) {
    if (texture.empty()) return 0;
    std::shared_ptr<Texture> found = TextureLibrary::Resolve(texture);
    return found ? textures_.Get(*found) : 0;
}

void GlUiPainter::PaintItem(ImDrawList& list, const UIDrawItem& item) {
    if (item.kind == UIDrawKind::Image) {
        PaintImage(list, item);
        return;
    }
    if (item.text.empty() || item.color.a <= 0) return;
    // The alignment packs three columns by three rows: the remainder by 3 is the column and the
    // quotient the row. Value 5 gives column 2 and row 1, which is right-aligned and vertically
    // centred.
    const int align = static_cast<int>(item.alignment);
    PaintText(list, item.text.c_str(), item.fontSize, ToImColor(item.color),
              Im({item.bounds.x, item.bounds.y}),
              Im({item.bounds.x + item.bounds.width, item.bounds.y + item.bounds.height}), align % 3,
              align / 3, true);
}

void GlUiPainter::PaintImage(ImDrawList& list, const UIDrawItem& item) {
    // Leaving on a zero fill also keeps the radial sweep below from being zero, which matters
    // because it is used as a divisor.
    if (item.color.a <= 0 || item.fillAmount <= 0) return;
    const Quad quad{item.corners[0], item.corners[1], item.corners[2], item.corners[3]};
    const unsigned gl = TextureFor(item.texture);
    const ImU32 color = ToImColor(item.color);
    const float f = std::clamp(item.fillAmount, 0.0f, 1.0f);
    // Without a texture every vertex samples the font atlas's white pixel, giving a solid colour.
    // This relies on the atlas being the list's current texture at that moment.
    const ImVec2 white = ImGui::GetFontTexUvWhitePixel();
    auto uvOf = [&](float u, float v) { return gl ? ImVec2(u, v) : white; };
    // Changing the texture can start a new draw command, so it has to happen before vertices are
    // reserved, and it is undone at the end of the method.
    if (gl) list.PushTextureID(TexId(gl));

    if (item.fillMethod == UIFillMethod::Radial360 && f < 1) {
        // A fan from the centre, swept from the origin side, clockwise or not.
        const float start = item.fillOrigin == 1   ? 0.0f
                            : item.fillOrigin == 2 ? 90.0f
                            : item.fillOrigin == 3 ? 180.0f
                                                   : 270.0f;
        // Angles grow counter-clockwise, so a clockwise fill has a negative sweep. Origin 2 starts
        // at the top, at 90 degrees; with f = 0.25 clockwise the sweep is -90 and covers the top
        // right quarter.
        const float sweep = 360.0f * f * (item.fillClockwise ? -1.0f : 1.0f);
        std::vector<float> angles{start};
        for (int corner = 0; corner < 4; ++corner) {
            const float c = 45.0f + 90.0f * corner;
            // Corner angles strictly inside the sweep, so the fan follows the square's outline.
            for (float k = -720; k <= 720; k += 360) {
                const float a = c + k;
                // Dividing by the signed sweep gives the fraction travelled in either direction.
                // With start 90 and sweep -90, the corner at 45 yields 0.5 and is kept, while the
                // one at 135 yields -0.5 and is dropped. Whole turns are added to each corner
                // because the sweep can pass below 0 or above 360.
                const float rel = (a - start) / sweep;
                if (rel > 0 && rel < 1) angles.push_back(a);
            }
        }
        angles.push_back(start + sweep);
        // Orders the points along the sweep, which means descending angles when it runs clockwise.
        std::sort(angles.begin(), angles.end(),
                  [&](float a, float b) { return (a - start) / sweep < (b - start) / sweep; });
        const int n = static_cast<int>(angles.size());
        // The reserved counts must match exactly what is written below: a centre plus n rim
        // points, and n - 1 triangles. The top right quarter has rim angles 90, 45 and 0, hence 4
        // vertices and 6 indices.
        list.PrimReserve((n - 1) * 3, n + 1);
        // Read after the reservation, which may restart the vertex numbering, and before the first
        // vertex is written, which advances it.
        const auto base = static_cast<ImDrawIdx>(list._VtxCurrentIdx);
        list.PrimWriteVtx(Im(quad.At(0.5f, 0.5f)), uvOf(0.5f, 0.5f), color);
        for (float a : angles) {
            const Vector2 e = SquareEdge(a);
            list.PrimWriteVtx(Im(quad.At(e.x, e.y)), uvOf(e.x, e.y), color);
        }
        for (int i = 0; i + 1 < n; ++i) {
            list.PrimWriteIdx(base);
            list.PrimWriteIdx(static_cast<ImDrawIdx>(base + 1 + i));
            list.PrimWriteIdx(static_cast<ImDrawIdx>(base + 2 + i));
        }
    } else {
        float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
        // Linear fills cut the quad and its texture coordinates together, so the picture is
        // uncovered rather than squeezed. With f = 0.25 and origin 1, u0 becomes 0.75 and only the
        // right quarter is drawn; the vertical case keeps the top quarter in the same way.
        if (f < 1 && item.fillMethod == UIFillMethod::Horizontal) {
            if (item.fillOrigin == 1) {
                u0 = 1 - f;
            } else {
                u1 = f;
            }
        } else if (f < 1 && item.fillMethod == UIFillMethod::Vertical) {
            if (item.fillOrigin == 1) {
                v0 = 1 - f;
            } else {
                v1 = f;
            }
        }
        // Textures keep their bottom row first, so v runs up the quad as it does in the picture.
        list.PrimReserve(6, 4);
        list.PrimQuadUV(Im(quad.At(u0, v1)), Im(quad.At(u1, v1)), Im(quad.At(u1, v0)), Im(quad.At(u0, v0)),
                        uvOf(u0, v1), uvOf(u1, v1), uvOf(u1, v0), uvOf(u0, v0), color);
    }
    if (gl) list.PopTextureID();
}

void GlUiPainter::PaintText(ImDrawList& list, const char* text, float size, ImU32 color, ImVec2 min,
                            ImVec2 max, int horizontal, int vertical, bool wrap) {
    // Falls back to ImGui's current font when there is no font set or it offers none for this
    // size.
    ImFont* font = fonts_ ? fonts_->For(size) : nullptr;
    if (!font) font = ImGui::GetFont();
    if (!font || size <= 0) return;
    const float width = max.x - min.x;
    // ImGui takes a wrap width of 0 as no wrapping.
    const float wrapWidth = wrap && width > 0 ? width : 0.0f;
    const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, wrapWidth, text);
    float y = min.y;
    // The measured height includes wrapped lines: in a box from 0 to 100, text 28 high starts at
    // 36. Text taller than the box sticks out equally at both ends.
    if (vertical == 1) y = (min.y + max.y - extent.y) * 0.5f;
    if (vertical == 2) y = max.y - extent.y;
    // Leaves one text size of slack above and below so slightly tall text is not cut, and
    // intersects with the clip already in force. The early return comes before this push, so push
    // and pop stay paired.
    list.PushClipRect(ImVec2(min.x - 1, min.y - size), ImVec2(max.x + 1, max.y + size), true);
    if (horizontal == 0) {
        list.AddText(font, size, ImVec2(min.x, y), color, text, nullptr, wrapWidth);
    } else {
        // Line by line, each centred or right-aligned on its own.
        const char* cursor = text;
        const char* end = text + std::char_traits<char>::length(text);
        while (cursor < end) {
            // The wrap function expects a scale, not a size: text of size 28 in a font built at 14
            // passes 2.
            const char* lineEnd =
                wrapWidth > 0 ? font->CalcWordWrapPositionA(size / font->FontSize, cursor, end, wrapWidth)
                              : end;
            const char* newline =
                static_cast<const char*>(std::memchr(cursor, '\n', static_cast<size_t>(end - cursor)));
            // The wrap position can lie beyond a line break, so the line is cut at the first break
            // before it.
            if (newline && newline < lineEnd) lineEnd = newline;
            // Takes at least one byte each round; otherwise a line starting with a break, or a box
            // too narrow for one glyph, would loop forever.
            if (lineEnd == cursor) lineEnd = cursor + 1;
            const ImVec2 line = font->CalcTextSizeA(size, FLT_MAX, 0, cursor, lineEnd);
            const float x = horizontal == 1 ? (min.x + max.x - line.x) * 0.5f : max.x - line.x;
            list.AddText(font, size, ImVec2(x, y), color, cursor, lineEnd);
            y += size;
            cursor = lineEnd;
            while (cursor < end && (*cursor == ' ' || *cursor == '\n')) ++cursor;
        }
    }
    list.PopClipRect();
}

void GlUiPainter::PaintGui(ImDrawList& list, const std::vector<GUICommand>& commands) {
    for (const GUICommand& c : commands) {
        // These rectangles already count from the top left, so unlike touch zones they need no
        // vertical flip.
        const ImVec2 min(c.rect.x, c.rect.y), max(c.rect.x + c.rect.width, c.rect.y + c.rect.height);
        switch (c.kind) {
            case GUICommandKind::Label:
                PaintText(list, c.text.c_str(), kGuiFontSize, ToImColor(c.textColor), min, max, 0, 0, true);
                break;
            case GUICommandKind::Box:
            case GUICommandKind::Button: {
                const bool button = c.kind == GUICommandKind::Button;
                Color bg = c.backgroundColor;
                // The background colour only tints a dark base: a red value of 0.5 gives 0.16 for
                // a button and 0.06 for a box.
                const float shade = button ? 0.32f : 0.12f;
                const Color fill{shade * bg.r, shade * bg.g, shade * bg.b, (button ? 0.85f : 0.7f) * bg.a};
                list.AddRectFilled(min, max, ToImColor(fill), 3.0f);
                list.AddRect(min, max, ToImColor(Color{0.5f * bg.r, 0.5f * bg.g, 0.5f * bg.b, 0.6f * bg.a}),
                             3.0f);
                // Boxes put their text at the top centre, buttons in the middle.
                PaintText(list, c.text.c_str(), kGuiFontSize, ToImColor(c.textColor),
                          ImVec2(min.x + 2, min.y + 3), ImVec2(max.x - 2, max.y - 3), 1, button ? 1 : 0,
                          true);
                break;
            }
            case GUICommandKind::Texture: {
                const unsigned gl = TextureFor(c.texture);
                // The v coordinates are swapped because the bottom row of a texture comes first. A
                // picture that cannot be resolved draws nothing.
                if (gl) list.AddImage(TexId(gl), min, max, ImVec2(0, 1), ImVec2(1, 0), ToImColor(c.tint));
                break;
            }
        }
    }
}

void GlUiPainter::PaintTouchZones(ImDrawList& list, const TouchControls& controls, int screenWidth,
                                  int screenHeight) {
    const float h = static_cast<float>(screenHeight);
    // Converts reference units to pixels by width alone; on a screen twice the reference width, a
    // joystick radius of 60 becomes 120 pixels of knob travel.
    const float toScreen = static_cast<float>(screenWidth) / TouchControls::kReferenceWidth;
    for (const TouchZone& zone : controls.zones) {
        if (zone.hidden) continue;
        // With a screen height of 720, a zone at y = 20 and 100 high ends up between 600 and 700
        // in the draw list.
        const Rect r = TouchControls::ToScreen(zone.rect, screenWidth, screenHeight);
        // Zones are bottom-left based; the draw list is top-left based.
        const ImVec2 min(r.x, h - r.y - r.height), max(r.x + r.width, h - r.y);
        const bool held = zone.button.held;
        // Base opacity that the shapes below multiply; a disabled zone stays faint even while
        // held.
        const float alpha = zone.enabled ? (held ? 0.45f : 0.22f) : 0.08f;
        const unsigned picture = zone.sprite.empty() ? 0 : TextureFor(UITexture{zone.sprite, 0, 0, 0});
        if (zone.kind == TouchZoneKind::Joystick) {
            const ImVec2 centre((min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f);
            const float outer = std::min(max.x - min.x, max.y - min.y) * 0.5f;
            list.AddCircleFilled(centre, outer, ToImColor(Color{1, 1, 1, alpha * 0.6f}), 48);
            list.AddCircle(centre, outer, ToImColor(Color{1, 1, 1, alpha * 1.6f}), 48, 2.0f);
            // The knob sits where the finger landed, pushed by the axis.
            ImVec2 knob = centre;
            // The landing point counts from the bottom, so it is flipped; the axis also points up,
            // hence the subtraction for y. A stick held without a finger keeps its knob based at
            // the centre.
            if (held && zone.fingerId >= 0) knob = ImVec2(zone.origin.x, h - zone.origin.y);
            const float travel = zone.radius * toScreen;
            knob.x += zone.axis.x * travel;
            knob.y -= zone.axis.y * travel;
            list.AddCircleFilled(knob, outer * 0.38f, ToImColor(Color{1, 1, 1, alpha * 2.2f}), 32);
        } else if (picture) {
            list.AddImage(TexId(picture), min, max, ImVec2(0, 1), ImVec2(1, 0),
                          ToImColor(Color{1, 1, 1, alpha * 3}));
        } else {
            list.AddRectFilled(min, max, ToImColor(Color{1, 1, 1, alpha}), 10.0f);
            list.AddRect(min, max, ToImColor(Color{1, 1, 1, alpha * 2.2f}), 10.0f, 0, 2.0f);
        }
        if (!picture) {
            // The label takes 22% of the zone's height within limits: 100 pixels gives 22, 40 is
            // raised to 12 and 200 is cut to 26.
            const float size = std::clamp((max.y - min.y) * 0.22f, 12.0f, 26.0f);
            PaintText(list, zone.name.c_str(), size, ToImColor(Color{1, 1, 1, zone.enabled ? 0.85f : 0.3f}),
                      min, max, 1, 1, false);
        }
    }
}

}  // namespace hc
