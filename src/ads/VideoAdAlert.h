#pragma once

#include <string_view>

#include "platform/reflect/FieldTable.h"
#include "platform/reflect/Operation.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace longshot {

class Button;

// Sits on the root of the "no video available" popup: its close button takes the popup away.
class VideoAdAlert : public Component {
  public:
    static constexpr std::string_view kTypeName = "VideoAdAlert";

    // The button that closes the popup; the template names its object "CloseBtn".
    Ref<Button> CloseBtn;

    // Binds CloseBtn to Close; without one the popup says so in the log and stays until the
    // scene changes.
    void Awake() override;
    // Destroys the popup with everything below it, at the end of the frame.
    void Close();

    static const FieldTable& Fields();
    static const OperationTable& Operations();
};

}  // namespace longshot
