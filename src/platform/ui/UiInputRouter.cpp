/*
 * Turns the frame's touches and typing into actions on widgets. AfterUpdates refreshes the ad
 * state, lays out the screen if there are touches, and passes them to Route. Begin records what a
 * finger went down on as a Press, later phases look that Press up by finger id, and End acts only
 * if the release still matches it. Focus and the open option list persist between frames, and
 * typing is applied after the touches so that it reaches a field focused in the same frame.
 */
#include "platform/ui/UiInputRouter.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/services/PlatformServices.h"
#include "platform/time/RealClock.h"
#include "platform/ui/AdPanel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiLayout.h"

namespace longshot {
namespace {

// Gives the component only if it exists and is active and enabled, so a disabled widget neither
// answers a touch nor blocks one through that component.
template <typename T>
T* Enabled(const GameObject& object) {
    T* component = object.GetComponent<T>();
    return component != nullptr && component->isActiveAndEnabled() ? component : nullptr;
}

bool TakesTouches(const GameObject& object) {
    return Enabled<Button>(object) || Enabled<Slider>(object) || Enabled<InputField>(object) ||
           Enabled<Dropdown>(object);
}

// Images block what lies beneath (a popup's backdrop); labels do not, so a button's own
// caption never steals its taps.
bool BlocksTouches(const GameObject& object) {
    return TakesTouches(object) || Enabled<Image>(object);
}

// The widget that answers a touch at `point`: the topmost blocking object there, or the
// nearest of its ancestors that takes touches (an icon on a button). Null when the topmost
// object takes none.
GameObject* WidgetAt(const UiLayout& layout, glm::vec2 point) {
    const auto& entries = layout.entries();
    // Entries are in draw order, so walking them backwards meets the topmost object first.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (!it->rect.Contains(point) || !BlocksTouches(*it->object)) {
            continue;
        }
        for (GameObject* object = it->object; object != nullptr; object = object->parent()) {
            if (TakesTouches(*object)) {
                return object;
            }
        }
        // A blocking object with no touchable ancestor ends the search, so widgets beneath it are
        // not reached.
        return nullptr;
    }
    return nullptr;
}

// Pops bytes from the back up to and including the first that is not a UTF-8 continuation byte:
// for C3 A9 it removes A9, then C3, and stops. An empty text stays empty.
void RemoveLastCodePoint(std::string& text) {
    while (!text.empty()) {
        const auto byte = static_cast<unsigned char>(text.back());
        text.pop_back();
        if ((byte & 0xC0) != 0x80) {
            return;  // the lead byte of the code point, or a plain one
        }
    }
}

}  // namespace

struct UiInputRouter::Impl {
    enum class Kind { None, Widget, Option, AdClose };

    // What a finger went down on.
    struct Press {
        int fingerId;
        Kind kind;
        // A Ref, since the widget may be destroyed while the finger is down; it is checked again
        // before use.
        Ref<GameObject> widget;
        // Index into the open list's options; set only for Kind::Option.
        int option = -1;
    };

    explicit Impl(Engine& engine) : engine(engine) {}

    void Route(const Touch& touch, const UiLayout& layout);
    Press Begin(const Touch& touch, const UiLayout& layout);
    Press BeginOnOpenList(const Touch& touch, const UiLayout& layout);
    void End(const Press& press, glm::vec2 point, const UiLayout& layout);
    void Tap(GameObject& widget);
    void Drag(GameObject& widget, glm::vec2 point, const UiLayout& layout);
    void Focus(InputField* field);
    void Type();
    Dropdown* open() const { return openList.get(); }

    Engine& engine;
    std::vector<Press> presses;
    Ref<InputField> focused;
    Ref<Dropdown> openList;
    AdPanel ads;
};

// Keeps at most one Press per finger id. Phases after Began do nothing for a finger without a
// Press.
void UiInputRouter::Impl::Route(const Touch& touch, const UiLayout& layout) {
    auto press = std::find_if(presses.begin(), presses.end(),
                              [&](const Press& p) { return p.fingerId == touch.fingerId; });
    switch (touch.phase) {
        case TouchPhase::Began:
            if (press != presses.end()) {
                presses.erase(press);  // the old press never ended: forget it
            }
            presses.push_back(Begin(touch, layout));
            return;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            // Stationary counts too, so a finger held still on a slider keeps setting its value.
            if (press != presses.end() && press->kind == Kind::Widget && press->widget) {
                Drag(*press->widget.get(), touch.position, layout);
            }
            return;
        case TouchPhase::Ended:
            if (press != presses.end()) {
                // Copied first, because erasing invalidates the iterator and End still needs the
                // data.
                const Press ended = *press;
                presses.erase(press);
                End(ended, touch.position, layout);
            }
            return;
        case TouchPhase::Cancelled:
            if (press != presses.end()) {
                presses.erase(press);
            }
            return;
    }
}

// Decides in order of precedence: a full-screen ad, then an open option list, then the widgets.
// The first two return before the focus check, so touching them does not end editing.
UiInputRouter::Impl::Press UiInputRouter::Impl::Begin(const Touch& touch, const UiLayout& layout) {
    if (ads.fullScreen()) {
        const bool onClose =
            AdPanel::CloseRect(layout.screen(), layout.scale()).Contains(touch.position);
        // Kind::None still records the finger, so its later phases do nothing even if it slides
        // onto a widget.
        return {touch.fingerId, onClose ? Kind::AdClose : Kind::None, {}};
    }
    if (open() != nullptr) {
        return BeginOnOpenList(touch, layout);
    }
    GameObject* widget = WidgetAt(layout, touch.position);
    InputField* field = widget != nullptr ? Enabled<InputField>(*widget) : nullptr;
    // Touching the focused field again keeps the editing going. A different field gains focus only
    // later, in Tap, when the finger lifts on it.
    if (field != focused.get()) {
        Focus(nullptr);  // a touch anywhere else ends the editing
    }
    if (widget == nullptr) {
        return {touch.fingerId, Kind::None, {}};
    }
    // A slider jumps to the finger at once, without waiting for a move; for other widgets Drag
    // does nothing.
    Drag(*widget, touch.position, layout);
    return {touch.fingerId, Kind::Widget, widget->ref()};
}

// While a list is open it takes the touch: an option may be chosen, anything else closes it.
UiInputRouter::Impl::Press UiInputRouter::Impl::BeginOnOpenList(const Touch& touch,
                                                                const UiLayout& layout) {
    const UiLayout::Entry* box = layout.Find(open()->gameObject());
    const int count = static_cast<int>(open()->options().size());
    // If the dropdown has no entry in the layout, no option can match and the list closes.
    for (int index = 0; box != nullptr && index < count; ++index) {
        if (UiLayout::OptionRect(box->rect, index).Contains(touch.position)) {
            return {touch.fingerId, Kind::Option, {}, index};
        }
    }
    // The closing touch is used up here: it returns Kind::None, so the widget beneath is not
    // tapped.
    openList = {};
    return {touch.fingerId, Kind::None, {}};
}

void UiInputRouter::Impl::End(const Press& press, glm::vec2 point, const UiLayout& layout) {
    switch (press.kind) {
        case Kind::None:
            return;
        case Kind::AdClose:
            // closable() is asked on release, so a press that began before it turned true can
            // still close the ad.
            if (ads.closable() &&
                AdPanel::CloseRect(layout.screen(), layout.scale()).Contains(point)) {
                if (const Status ended = engine.services().EndShowingAd(ShowResult::Finished);
                    !ended) {
                    engine.log().Info("The ad's close control found nothing to end: " +
                                      ended.why());
                }
            }
            return;
        case Kind::Option:
            // The list may have closed since the finger went down. Lifting outside the pressed
            // option chooses nothing and leaves the list open.
            if (Dropdown* list = open(); list != nullptr) {
                const UiLayout::Entry* box = layout.Find(list->gameObject());
                if (box != nullptr &&
                    UiLayout::OptionRect(box->rect, press.option).Contains(point)) {
                    list->SetValue(press.option);
                    openList = {};
                }
            }
            return;
        case Kind::Widget:
            // The hit test is repeated on this frame's layout, so a widget that was destroyed,
            // covered or moved from under the finger is not tapped.
            if (GameObject* widget = press.widget.get();
                widget != nullptr && WidgetAt(layout, point) == widget) {
                Tap(*widget);
            }
            return;
    }
}

// Performs one action even if an object carries several of these components: Button comes first,
// then InputField, then Dropdown. A slider needs nothing here, as Drag has already set its value.
void UiInputRouter::Impl::Tap(GameObject& widget) {
    if (Button* button = Enabled<Button>(widget)) {
        button->Click();  // a not-interactable button refuses on its own
    } else if (InputField* field = Enabled<InputField>(widget)) {
        Focus(field);
    } else if (Dropdown* list = Enabled<Dropdown>(widget); list && !list->options().empty()) {
        openList = RefTo(*list);
    }
}

// A slider's value follows the finger across its rect.
void UiInputRouter::Impl::Drag(GameObject& widget, glm::vec2 point, const UiLayout& layout) {
    Slider* slider = Enabled<Slider>(widget);
    const UiLayout::Entry* entry = layout.Find(widget);
    // The width check also prevents a division by zero below.
    if (slider == nullptr || entry == nullptr || entry->rect.size().x <= 0) {
        return;
    }
    // The clamp holds the value at an end when the finger leaves the rect. With a rect from x =
    // 100 to 300 and a range of 0 to 10, a finger at 150 gives 0.25 and so 2.5.
    const float along =
        std::clamp((point.x - entry->rect.min.x) / entry->rect.size().x, 0.0f, 1.0f);
    slider->SetValue(slider->minValue() + (slider->maxValue() - slider->minValue()) * along);
}

void UiInputRouter::Impl::Focus(InputField* field) {
    InputField* previous = focused.get();
    if (previous == field) {
        return;
    }
    // Changed before EndEdit runs, so anything that call triggers already sees the new focus.
    focused = field != nullptr ? RefTo(*field) : Ref<InputField>{};
    if (previous != nullptr) {
        previous->EndEdit();
    }
}

void UiInputRouter::Impl::Type() {
    InputField* field = focused.get();
    // A disabled field takes no typing but keeps its focus, so it can go on once it is enabled
    // again.
    if (field == nullptr || !field->IsLive() || !field->isActiveAndEnabled()) {
        return;
    }
    const Input& input = engine.input();
    // Leaves the field alone in frames without typing, so SetText is not called for nothing.
    if (input.typedText().empty() && input.backspaces() == 0) {
        return;
    }
    // Typed text is appended before backspaces are applied: "ab" plus "c" with two backspaces
    // leaves "a".
    std::string text = field->text() + input.typedText();
    for (int i = 0; i < input.backspaces(); ++i) {
        RemoveLastCodePoint(text);
    }
    field->SetText(std::move(text));
}

UiInputRouter::UiInputRouter(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {}

UiInputRouter::~UiInputRouter() = default;

void UiInputRouter::AfterUpdates() {
    Engine& engine = impl_->engine;
    // Must come before the touches, since Begin and End ask the panel whether an ad is showing and
    // closable.
    impl_->ads.Follow(engine.services(), engine.realClock().Seconds());
    // Closes the list of a dropdown that was disabled or hidden, which would otherwise go on
    // taking touches.
    if (Dropdown* list = impl_->open(); list != nullptr && !list->isActiveAndEnabled()) {
        impl_->openList = {};
    }
    const Input& input = engine.input();
    // Most frames have no finger down: the layout walks every object, so only touches pay for it.
    if (!input.touches().empty()) {
        // One layout serves all touches of the frame, so a widget that the first touch activates
        // cannot be hit until the next frame.
        const UiLayout layout(engine, input.screenWidth(), input.screenHeight());
        for (const Touch& touch : input.touches()) {
            impl_->Route(touch, layout);
        }
    }
    impl_->Type();
}

InputField* UiInputRouter::focused() const {
    return impl_->focused.get();
}

Dropdown* UiInputRouter::openDropdown() const {
    return impl_->open();
}

const AdPanel& UiInputRouter::adPanel() const {
    return impl_->ads;
}

}  // namespace longshot
