/*
 * Draws the widgets of one frame as shapes and text in ImGui draw lists, which ImGui's OpenGL
 * backend then renders; no ImGui window is opened. Draw computes the layout and hands its entries
 * to DrawWidget for the background list. The open dropdown's options and then the ads go to the
 * foreground list, so they cover the widgets whatever order those come in. Canvas converts the
 * layout's bottom-left rects on the way. The constructor loads the fonts, and drawing picks among
 * them by size. A GL context must be current from construction to destruction.
 */
#include "platform/window/UiRenderer.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <SDL_opengl.h>

#include "platform/log/Log.h"
#include "platform/resources/ResourceLoader.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/AdPanel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiInputRouter.h"
#include "platform/ui/UiLayout.h"
#include "platform/window/UiSprites.h"
#include "platform/window/Window.h"

namespace longshot {
namespace {

// Basic Latin, Latin-1 and Latin Extended-A: every letter of English, German and Spanish.
constexpr ImWchar kGlyphRanges[] = {0x0020, 0x00FF, 0x0100, 0x017F, 0};
// Baked sizes; a text is drawn from the smallest one at least as large, so it stays sharp.
constexpr std::array<float, 5> kFontSizes = {14, 20, 28, 40, 56};
constexpr const char* kFontFile = "Fonts/DejaVuSans.ttf";

// `dim` scales the colour but not the alpha, so a dimmed widget turns darker rather than
// see-through: 0.8 at 0.45 becomes 0.36.
ImU32 Colour(glm::vec4 colour, float dim = 1) {
    return ImGui::ColorConvertFloat4ToU32(
        ImVec4(colour.r * dim, colour.g * dim, colour.b * dim, colour.a));
}

// Draws in ImGui's top-left pixels what the layout holds in bottom-left ones.
class Canvas {
  public:
    // `height` is the screen's height in pixels, the base of the vertical flip. The list is held
    // by reference, so a Canvas is made anew for each frame and must not outlive its list.
    Canvas(ImDrawList& list, float height) : list_(list), height_(height) {}

    // The flip swaps which y is the top: on a screen 600 high, a rect from y 100 to 150 has its
    // top at 450 and its bottom at 500.
    ImVec2 TopLeft(const UiRect& rect) const { return {rect.min.x, height_ - rect.max.y}; }
    ImVec2 BottomRight(const UiRect& rect) const { return {rect.max.x, height_ - rect.min.y}; }
    void Fill(const UiRect& rect, ImU32 colour) const {
        list_.AddRectFilled(TopLeft(rect), BottomRight(rect), colour);
    }
    void Frame(const UiRect& rect, ImU32 colour, float thickness) const {
        list_.AddRect(TopLeft(rect), BottomRight(rect), colour, 0, 0, thickness);
    }
    // `align` 0 left, 0.5 centre; always centred vertically. A text too wide for the rect is
    // drawn smaller until it fits, so it never leaves its rect.
    void Label(ImFont* font, float size, const UiRect& rect, const std::string& text, ImU32 colour,
               float align) const {
        if (text.empty() || size <= 0) {
            return;
        }
        const ImVec2 min = TopLeft(rect);
        const ImVec2 max = BottomRight(rect);
        // Left-aligned text stands off the edge by a tenth of the rect's height, up to 8 px: 4 px
        // in a rect 40 high, 8 px in one 100 high. Centred text needs no margin.
        const float pad = align == 0 ? std::min(0.1f * (max.y - min.y), 8.0f) : 0;
        const float room = max.x - min.x - 2 * pad;
        ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0, text.c_str());
        // Text width grows in proportion to size, so one step is enough: 200 px of text in 100 px
        // of room is drawn at half size. The extent is measured again because the height shrinks
        // too and is needed for centring. Without any room the size stays, as scaling would make
        // it zero or negative.
        if (extent.x > room && room > 0) {
            size *= room / extent.x;
            extent = font->CalcTextSizeA(size, FLT_MAX, 0, text.c_str());
        }
        // The free width times `align` goes to the left of the text: 80 px of text centred in a
        // rect 200 wide starts 60 px in.
        const ImVec2 at(min.x + pad + (max.x - min.x - 2 * pad - extent.x) * align,
                        min.y + (max.y - min.y - extent.y) * 0.5f);
        // Shrinking looks at the width alone, so the clip cuts what is taller than the rect.
        const ImVec4 clip(min.x, min.y, max.x, max.y);
        list_.AddText(font, size, at, colour, text.c_str(), nullptr, 0, &clip);
    }
    ImDrawList& list() const { return list_; }

  private:
    ImDrawList& list_;
    float height_;
};

// Captions and typed text: the default text size, but never taller than most of the box.
float BoxTextSize(const UiRect& box, float scale) {
    // In a box 30 high the text is at most 18, however large the scale.
    return std::min(static_cast<float>(Text::kDefaultFontSize) * 1.4f * scale, box.size().y * 0.6f);
}

// A not-interactable button and everything on it are drawn dimmed.
float DimOf(const GameObject& object) {
    const Button* button = object.GetComponentInParent<Button>();
    // With no button at or above the object nothing is dimmed.
    return button != nullptr && !button->interactable() ? 0.45f : 1;
}

}  // namespace

// Owns the ImGui context and what depends on it. The draw methods are const and take the Canvas to
// draw on, so the same code can serve the list below or the one above the widgets.
struct UiRenderer::Impl {
    Impl(const ResourceLoader& resources, Log& log);
    ~Impl();
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    void LoadFonts(const ResourceLoader& resources, Log& log);
    ImFont* FontFor(float size) const;
    void DrawWidget(const Canvas& canvas, const UiLayout::Entry& entry, float scale,
                    const UiInputRouter& router) const;
    void DrawImage(const Canvas& canvas, const Image& image, const UiRect& rect, float dim) const;
    void DrawText(const Canvas& canvas, const Text& text, const UiRect& rect, float scale,
                  float dim) const;
    void DrawSlider(const Canvas& canvas, const Slider& slider, const UiRect& rect) const;
    void DrawDropdown(const Canvas& canvas, const Dropdown& dropdown, const UiRect& rect,
                      float scale) const;
    void DrawOpenList(const Canvas& canvas, const Dropdown& dropdown, const UiRect& box,
                      float scale) const;
    void DrawInputField(const Canvas& canvas, const InputField& field, const UiRect& rect,
                        float scale, bool focused) const;
    void DrawAds(const Canvas& canvas, const AdPanel& ads, const UiRect& screen, float scale) const;

    Log& log;
    ImGuiContext* context = nullptr;
    // Slot i holds the font baked at kFontSizes[i]. The fonts belong to the context's atlas and go
    // away with it, so they are not deleted here.
    std::array<ImFont*, kFontSizes.size()> fonts{};
    // Whether the GL side started. When false, Draw returns at once and the destructor skips the
    // backend's shutdown.
    bool backend = false;
    // Sprite names already reported as unknown: one line each, not one per frame.
    mutable std::set<std::string, std::less<>> unknownSprites;
};

UiRenderer::Impl::Impl(const ResourceLoader& resources, Log& log)
    : log(log), context(ImGui::CreateContext()) {
    // ImGui's calls work on one global current context, so this has to come before GetIO, the font
    // loading and the backend's start.
    ImGui::SetCurrentContext(context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing of ours is an ImGui window to remember
    io.LogFilename = nullptr;
    LoadFonts(resources, log);
    // The string heads the backend's own shaders, so the GL context must accept desktop GLSL 3.30.
    backend = ImGui_ImplOpenGL3_Init("#version 330 core");
    if (!backend) {
        log.Error("UiRenderer: the OpenGL backend did not start; widgets are not drawn");
    }
}

UiRenderer::Impl::~Impl() {
    // The backend keeps its data in the context and deletes GL objects, so it is shut down first,
    // with this context current, and the context is destroyed last.
    ImGui::SetCurrentContext(context);
    if (backend) {
        ImGui_ImplOpenGL3_Shutdown();
    }
    ImGui::DestroyContext(context);
}

void UiRenderer::Impl::LoadFonts(const ResourceLoader& resources, Log& log) {
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    const std::filesystem::path file = resources.root() / kFontFile;
    std::error_code error;
    // ImGui asserts on a font file it cannot open, so the file is looked for first. With the error
    // code, a failing lookup counts as no file instead of throwing.
    if (std::filesystem::is_regular_file(file, error)) {
        for (std::size_t i = 0; i < kFontSizes.size(); ++i) {
            // ImGui keeps the pointer to the glyph ranges until the atlas is built, which is why
            // they are a constant at file level and not a local.
            fonts[i] = atlas.AddFontFromFileTTF(file.string().c_str(), kFontSizes[i], nullptr,
                                                kGlyphRanges);
        }
    }
    // The first slot stands for the others, since they come from the same file. The built-in font
    // fills each slot, so FontFor needs no case of its own for it.
    if (fonts[0] == nullptr) {
        log.Error("UiRenderer: font \"" + file.string() +
                  "\" could not be read; texts use the built-in font (no accented letters)");
        fonts.fill(atlas.AddFontDefault());
    }
}

ImFont* UiRenderer::Impl::FontFor(float size) const {
    // The first match is the smallest one only while kFontSizes stays in ascending order. Size 21
    // is drawn from the 28 font scaled down; size 60 is beyond the largest, so the 56 font is
    // stretched.
    for (std::size_t i = 0; i < kFontSizes.size(); ++i) {
        if (kFontSizes[i] >= size) {
            return fonts[i];
        }
    }
    return fonts.back();
}

// Paints the parts of one object from back to front: image or bare button first, then the
// controls, and its text last so that nothing of its own covers it. Inactive or disabled
// components are skipped. The dimming reaches images, bare buttons and texts, but not sliders,
// dropdowns or input fields.
void UiRenderer::Impl::DrawWidget(const Canvas& canvas, const UiLayout::Entry& entry, float scale,
                                  const UiInputRouter& router) const {
    const GameObject& object = *entry.object;
    const float dim = DimOf(object);
    const Image* image = object.GetComponent<Image>();
    // An active image serves as the button's face, so the grey rectangle is drawn only where there
    // is none.
    if (image != nullptr && image->isActiveAndEnabled()) {
        DrawImage(canvas, *image, entry.rect, dim);
    } else if (const Button* button = object.GetComponent<Button>();
               button != nullptr && button->isActiveAndEnabled()) {
        canvas.Fill(entry.rect, Colour({0.8f, 0.8f, 0.8f, 1}, dim));  // a bare button
    }
    if (const auto* slider = object.GetComponent<Slider>();
        slider && slider->isActiveAndEnabled()) {
        DrawSlider(canvas, *slider, entry.rect);
    }
    if (const auto* dropdown = object.GetComponent<Dropdown>();
        dropdown && dropdown->isActiveAndEnabled()) {
        DrawDropdown(canvas, *dropdown, entry.rect, scale);
    }
    if (const auto* field = object.GetComponent<InputField>();
        field && field->isActiveAndEnabled()) {
        // Focus is compared by address, so the highlight and caret go to that one field even if
        // others hold the same text.
        DrawInputField(canvas, *field, entry.rect, scale, router.focused() == field);
    }
    if (const auto* text = object.GetComponent<Text>(); text && text->isActiveAndEnabled()) {
        DrawText(canvas, *text, entry.rect, scale, dim);
    }
}

// A named sprite is drawn from shapes; a plain one is a rectangle, partly filled from the left.
void UiRenderer::Impl::DrawImage(const Canvas& canvas, const Image& image, const UiRect& rect,
                                 float dim) const {
    const ImU32 colour = Colour(image.color(), dim);
    const std::string& sprite = image.sprite();
    if (!sprite.empty()) {
        // A sprite that can be drawn takes the whole rect and ignores the fill amount; an unknown
        // name falls through to the plain rectangle below.
        if (UiSprites::Draw(canvas.list(), sprite, canvas.TopLeft(rect), canvas.BottomRight(rect),
                            colour)) {
            return;
        }
        if (unknownSprites.insert(sprite).second) {
            log.Warning("Image \"" + image.gameObject().name() + "\": sprite \"" + sprite +
                        "\" is not one the window draws; drawn as a plain rectangle");
        }
    }
    UiRect filled = rect;
    // A fill amount of 0.25 in a rect 200 wide paints the left 50 px.
    filled.max.x = rect.min.x + rect.size().x * image.fillAmount();
    canvas.Fill(filled, colour);
}

void UiRenderer::Impl::DrawText(const Canvas& canvas, const Text& text, const UiRect& rect,
                                float scale, float dim) const {
    const std::string& words = text.text();
    const float size = static_cast<float>(text.fontSize()) * scale;
    // Written as a negation so that a size that is not a number is turned away too.
    if (words.empty() || !(size > 0)) {
        return;
    }
    ImFont* font = FontFor(size);
    // Lets the layout measure with the very font and size used for drawing, so lines break where
    // the drawn words need it. A run is part of a longer string with no terminator of its own,
    // hence the explicit end.
    const auto measure = [font, size](std::string_view run) {
        return font->CalcTextSizeA(size, FLT_MAX, 0, run.data(), run.data() + run.size()).x;
    };
    const TextLayout::Box box{rect.size().x, rect.size().y, size, text.alignment(), text.wrap()};
    const ImVec2 min = canvas.TopLeft(rect);
    const ImVec2 max = canvas.BottomRight(rect);
    // Unlike Label, this does not shrink a text that is too large; what sticks out of the rect is
    // cut off.
    const ImVec4 clip(min.x, min.y, max.x, max.y);
    const ImU32 colour = Colour(text.color(), dim);
    // A line holds offsets into `words` and a position counted from the rect's top left corner, y
    // downwards, which matches ImGui's pixels without another flip.
    for (const TextLayout::Line& line : TextLayout::Lay(words, box, measure)) {
        const char* begin = words.data() + line.begin;
        canvas.list().AddText(font, size, {min.x + line.x, min.y + line.y}, colour, begin,
                              words.data() + line.end, 0, &clip);
    }
}

void UiRenderer::Impl::DrawSlider(const Canvas& canvas, const Slider& slider,
                                  const UiRect& rect) const {
    const float span = slider.maxValue() - slider.minValue();
    // The value's place as a fraction: 15 between 10 and 30 gives 0.25. Where the maximum is not
    // above the minimum the handle rests at the left end, which also avoids dividing by zero.
    const float along = span > 0 ? (slider.value() - slider.minValue()) / span : 0;
    const float middle = (rect.min.y + rect.max.y) / 2;
    // Half the track's thickness: a slider 40 high gets a track of 10 px, and a very low one still
    // gets 4 px.
    const float half = std::max(rect.size().y / 8, 2.0f);
    const UiRect track{{rect.min.x, middle - half}, {rect.max.x, middle + half}};
    canvas.Fill(track, Colour({0.25f, 0.25f, 0.28f, 1}));
    UiRect fill = track;
    fill.max.x = rect.min.x + rect.size().x * along;
    canvas.Fill(fill, Colour({0.3f, 0.6f, 0.95f, 1}));
    // Half the handle's width, and a quarter of its height: in a slider 40 high the handle is 20
    // wide and 40 high. It is painted last, over the track and its filled part, and centred on the
    // value.
    const float handle = std::max(rect.size().y / 4, 4.0f);
    const float x = rect.min.x + rect.size().x * along;
    canvas.Fill({{x - handle, middle - 2 * handle}, {x + handle, middle + 2 * handle}},
                Colour({0.95f, 0.95f, 0.95f, 1}));
}

void UiRenderer::Impl::DrawDropdown(const Canvas& canvas, const Dropdown& dropdown,
                                    const UiRect& rect, float scale) const {
    canvas.Fill(rect, Colour({0.92f, 0.92f, 0.92f, 1}));
    canvas.Frame(rect, Colour({0.3f, 0.3f, 0.3f, 1}), 1);
    // The arrow pointing down at the right end; the caption keeps left of it.
    const float arrow = std::min(rect.size().y * 0.6f, rect.size().x * 0.3f);
    const float size = BoxTextSize(rect, scale);
    // The caption's rect ends where the arrow's space begins: in a box of 100 by 30 the arrow
    // takes 18 px and the caption gets the other 82.
    canvas.Label(FontFor(size), size, {rect.min, {rect.max.x - arrow, rect.max.y}},
                 dropdown.captionText(), Colour({0.1f, 0.1f, 0.1f, 1}), 0);
    const ImVec2 max = canvas.BottomRight(rect);
    const ImVec2 min = canvas.TopLeft(rect);
    const float middle = (min.y + max.y) / 2;
    // These points are already in ImGui's pixels, where y grows downwards, so the tip is the one
    // with the positive offset. With an arrow space of 20 px the flat side runs from 16 to 4 px
    // left of the box's right edge.
    canvas.list().AddTriangleFilled({max.x - arrow * 0.8f, middle - arrow * 0.15f},
                                    {max.x - arrow * 0.2f, middle - arrow * 0.15f},
                                    {max.x - arrow * 0.5f, middle + arrow * 0.2f},
                                    Colour({0.2f, 0.2f, 0.2f, 1}));
}

void UiRenderer::Impl::DrawOpenList(const Canvas& canvas, const Dropdown& dropdown,
                                    const UiRect& box, float scale) const {
    // Taken from the closed box and not from the option's rect, so the options start from the same
    // text size as the caption.
    const float size = BoxTextSize(box, scale);
    for (int i = 0; i < static_cast<int>(dropdown.options().size()); ++i) {
        const UiRect option = UiLayout::OptionRect(box, i);
        // A value that matches no index simply leaves the list without a highlighted option.
        const bool chosen = i == dropdown.value();
        canvas.Fill(option, Colour(chosen ? glm::vec4(0.75f, 0.85f, 1, 1) : glm::vec4(1)));
        canvas.Frame(option, Colour({0.6f, 0.6f, 0.6f, 1}), 1);
        canvas.Label(FontFor(size), size, option, dropdown.options()[i],
                     Colour({0.1f, 0.1f, 0.1f, 1}), 0);
    }
}

void UiRenderer::Impl::DrawInputField(const Canvas& canvas, const InputField& field,
                                      const UiRect& rect, float scale, bool focused) const {
    canvas.Fill(rect, Colour({1, 1, 1, 1}));
    // The one-argument vec4 sets all four parts, so the unfocused outline is grey with an alpha of
    // 0.4 as well.
    canvas.Frame(rect, Colour(focused ? glm::vec4(0.2f, 0.5f, 0.95f, 1) : glm::vec4(0.4f)),
                 focused ? 2.0f : 1.0f);
    const float size = BoxTextSize(rect, scale);
    ImFont* font = FontFor(size);
    canvas.Label(font, size, rect, field.text(), Colour({0.1f, 0.1f, 0.1f, 1}), 0);
    if (!focused) {
        return;
    }
    // The caret after the last letter.
    const float pad = std::min(0.1f * rect.size().y, 8.0f);
    const float width = font->CalcTextSizeA(size, FLT_MAX, 0, field.text().c_str()).x;
    // The pad repeats Label's margin for left-aligned text; if the two differ, the caret drifts
    // off the letters. In a field 200 by 40 with 50 px of text the caret stands 4 + 50 + 1 = 55 px
    // in. A text too long for the field is measured here at its full size, so the minimum holds
    // the caret 2 px inside the right edge, near where the shrunken text ends.
    const float x = std::min(rect.min.x + pad + width + 1, rect.max.x - 2);
    const float middle = (rect.min.y + rect.max.y) / 2;
    canvas.Fill({{x, middle - size / 2}, {x + 2, middle + size / 2}},
                Colour({0.1f, 0.1f, 0.1f, 1}));
}

void UiRenderer::Impl::DrawAds(const Canvas& canvas, const AdPanel& ads, const UiRect& screen,
                               float scale) const {
    const float size = 20 * scale;
    for (const AdPanel::Banner& banner : ads.banners()) {
        const UiRect rect = AdPanel::BannerRect(screen, scale, banner.corner);
        canvas.Fill(rect, Colour({0.95f, 0.8f, 0.2f, 1}));
        canvas.Label(FontFor(size), size, rect, banner.filled ? "Ad" : "Ad (empty)",
                     Colour({0.1f, 0.1f, 0.1f, 1}), 0.5f);
    }
    // This return also guards the dereference of the full-screen ad's name below.
    if (!ads.fullScreen()) {
        return;
    }
    // Painted after the banners and nearly opaque, so it covers them and the widgets while the ad
    // is up.
    canvas.Fill(screen, Colour({0.08f, 0.08f, 0.1f, 0.96f}));
    const float titleSize = 40 * scale;
    canvas.Label(FontFor(titleSize), titleSize, screen, "Advertisement: " + *ads.fullScreen(),
                 Colour({1, 1, 1, 1}), 0.5f);
    const UiRect close = AdPanel::CloseRect(screen, scale);
    canvas.Fill(close, Colour({0.3f, 0.3f, 0.33f, 1}));
    // Counts the seconds down until the ad may be closed, then shows the X in the same place.
    const std::string mark = ads.closable() ? "X" : std::to_string(ads.secondsLeft());
    canvas.Label(FontFor(28 * scale), 28 * scale, close, mark, Colour({1, 1, 1, 1}), 0.5f);
}

UiRenderer::UiRenderer(Window& /*window*/, const ResourceLoader& resources, Log& log)
    : impl_(std::make_unique<Impl>(resources, log)) {}

// Defined here because the unique_ptr can delete Impl only where its full definition is known.
UiRenderer::~UiRenderer() = default;

void UiRenderer::Draw(Engine& engine, int width, int height) {
    // Leaves before a frame is begun, so no ImGui frame is left open without its Render.
    if (!impl_->backend || width <= 0 || height <= 0) {
        return;
    }
    ImGui::SetCurrentContext(impl_->context);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    io.DeltaTime = 1.0f / 60;  // ImGui animates nothing of ours; it only must be positive
    // The backend's NewFrame comes before ImGui's own, and the draw lists may be filled only
    // between ImGui's NewFrame and Render.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();

    const UiInputRouter& router = engine.world<UiInputRouter>();
    // Computed afresh in each frame, so it follows the window's size and the widgets as they are
    // now.
    const UiLayout layout(engine, width, height);
    const float screenHeight = static_cast<float>(height);
    const Canvas below(*ImGui::GetBackgroundDrawList(), screenHeight);
    // Later entries are painted over earlier ones, so the layout's order decides what overlaps
    // what.
    for (const UiLayout::Entry& entry : layout.entries()) {
        impl_->DrawWidget(below, entry, layout.scale(), router);
    }
    const Canvas above(*ImGui::GetForegroundDrawList(), screenHeight);
    if (const Dropdown* open = router.openDropdown()) {
        // An open dropdown whose object has no entry in this frame's layout gets no list.
        if (const UiLayout::Entry* box = layout.Find(open->gameObject())) {
            impl_->DrawOpenList(above, *open, box->rect, layout.scale());
        }
    }
    impl_->DrawAds(above, router.adPanel(), layout.screen(), layout.scale());

    // Closes the frame and builds the draw data that the backend sends to GL below.
    ImGui::Render();
    glViewport(0, 0, width, height);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace longshot
