/*
 * Lets the popup close itself: Awake binds the button to the Close operation, and a press then
 * destroys the popup's object.
 */
#include "ads/VideoAdAlert.h"

#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"

namespace longshot {

void VideoAdAlert::Awake() {
    Button* close = CloseBtn.get();
    if (close == nullptr) {
        log().Warning("VideoAdAlert on \"" + gameObject().name() +
                      "\" has no CloseBtn; the popup cannot be closed");
        return;
    }
    // The binding finds its target by component and operation name, so "Close" here must match the
    // entry in Operations().
    close->AddBinding({gameObject().ref(), std::string(kTypeName), "Close", ""});
}

void VideoAdAlert::Close() {
    engine().Destroy(gameObject());
}

const FieldTable& VideoAdAlert::Fields() {
    static constexpr Field fields[] = {MakeField<&VideoAdAlert::CloseBtn>("CloseBtn")};
    static const FieldTable table{fields};
    return table;
}

const OperationTable& VideoAdAlert::Operations() {
    static constexpr Operation operations[] = {MakeOperation<&VideoAdAlert::Close>("Close")};
    static const OperationTable table{operations};
    return table;
}

}  // namespace longshot
