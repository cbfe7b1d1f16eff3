/*
 * Takes destinations for an agent, signs it in and out of the navigation world, and publishes its
 * values by name. SetDestination only records a point snapped to the mesh and raises pathPending_;
 * the world's own step reads both, computes the path and writes back velocity and remaining
 * distance. Awake has to run first, because without a world a destination is refused.
 */
#include "platform/navigation/NavMeshAgent.h"

#include <cmath>
#include <string>

#include "platform/log/Log.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/reflect/FieldTable.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Transform.h"

namespace longshot {
namespace {

// Past the first, tight search a destination may be well off the mesh (a roof, a courtyard).
constexpr glm::vec3 kWideSearch{25, 50, 25};

}  // namespace

// Tries the world's small default box first and kWideSearch only when that finds nothing. A
// refused target leaves the earlier destination and path as they were.
bool NavMeshAgent::SetDestination(glm::vec3 target) {
    std::optional<glm::vec3> snapped;
    const bool finite =
        std::isfinite(target.x) && std::isfinite(target.y) && std::isfinite(target.z);
    if (world_ != nullptr && world_->hasMesh() && finite) {
        snapped = world_->NearestPoint(target);
        if (!snapped) {
            snapped = world_->NearestPoint(target, kWideSearch);
        }
    }
    if (!snapped) {
        // The flag is not cleared again, so an agent warns once however often it is refused.
        if (!warnedNoDestination_) {
            warnedNoDestination_ = true;
            log().Warning("NavMeshAgent \"" + gameObject().name() +
                          "\" found no navmesh near its destination; it stays where it is");
        }
        return false;
    }
    destination_ = *snapped;
    pathPending_ = true;
    return true;
}

void NavMeshAgent::SetDestinationField(glm::vec3 target) {
    // A write from content or the driver says nothing back; the log line tells of a refusal.
    static_cast<void>(SetDestination(target));
}

void NavMeshAgent::Awake() {
    world_ = &engine().world<NavigationWorld>();
    placedAt_ = transform().position();
    world_->Add(*this);
}

void NavMeshAgent::OnDestroy() {
    // The pointer is null when the world was destroyed first: its destructor clears it, so Remove
    // is not called on a dead object.
    if (world_ != nullptr) {
        world_->Remove(*this);
        world_ = nullptr;
    }
}

const FieldTable& NavMeshAgent::Fields() {
    // Writing destination by name goes through the setter, so the value is snapped to the mesh and
    // raises pathPending_.
    static constexpr Field fields[] = {
        MakeField<&NavMeshAgent::speed>("speed"),
        MakeField<&NavMeshAgent::acceleration>("acceleration"),
        MakeField<&NavMeshAgent::angularSpeed>("angularSpeed"),
        MakeField<&NavMeshAgent::stoppingDistance>("stoppingDistance"),
        MakeField<&NavMeshAgent::radius>("radius"),
        MakeField<&NavMeshAgent::height>("height"),
        MakeProperty<&NavMeshAgent::destination, &NavMeshAgent::SetDestinationField>("destination"),
        MakeReadOnly<&NavMeshAgent::pathPending>("pathPending"),
        MakeReadOnly<&NavMeshAgent::hasPath>("hasPath"),
        MakeReadOnly<&NavMeshAgent::remainingDistance>("remainingDistance"),
        MakeReadOnly<&NavMeshAgent::velocity>("velocity"),
    };
    static const FieldTable table{fields};
    return table;
}

}  // namespace longshot
