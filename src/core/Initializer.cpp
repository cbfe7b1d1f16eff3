/*
 * Looks for the manager host by name when a scene starts and, if there is none, instantiates its
 * template and names the result.
 */
#include "core/Initializer.h"

#include "platform/scene/Engine.h"

namespace longshot {

void Initializer::Start() {
    // An inactive host counts too, so disabling it does not lead to a second one.
    if (engine().FindIncludingInactive(kHostName) != nullptr) {
        return;
    }
    InstantiateResult host = engine().templates().Instantiate(mainParent);
    if (!host) {
        log().Error("The manager host could not be created from \"" + mainParent +
                    "\": " + host.error);
        return;
    }
    // Later searches go by this name, whatever template mainParent points to.
    host.first()->SetName(std::string(kHostName));
}

const FieldTable& Initializer::Fields() {
    static constexpr Field fields[] = {MakeField<&Initializer::mainParent>("mainParent")};
    static const FieldTable table{fields};
    return table;
}

}  // namespace longshot
