/*
 * Latches the request to quit; repeated requests return early.
 */
#include "platform/services/AppQuit.h"

namespace longshot {

void AppQuit::Request() {
    if (requested_) {
        return;
    }
    requested_ = true;
    if (listener_) {
        listener_();
    }
}

}  // namespace longshot
