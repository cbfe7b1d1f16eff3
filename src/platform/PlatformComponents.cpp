/*
 * Introduces the platform's component classes to a registry in a single pass, from interface
 * widgets through audio, animation, rendering and navigation to physics and tweening. It creates
 * no components itself: each class is handed over as a template argument, and what is done with it
 * is up to the registry. The caller owns the registry and chooses when to run this.
 */
#include "platform/PlatformComponents.h"

#include "platform/animation/Animator.h"
#include "platform/animation/SkinnedMeshRenderer.h"
#include "platform/audio/AudioSource.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSource.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OutlineEffect.h"
#include "platform/render/OutlineTrigger.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace longshot {

void RegisterPlatformComponents(ComponentRegistry& registry) {
    registry.Register<RectTransform>();
    // The labels of SuccessHud and PopupGameplay are references to this type.
    registry.Register<Text>();
    registry.Register<Image>();
    registry.Register<Button>();
    registry.Register<Slider>();
    registry.Register<Dropdown>();
    registry.Register<InputField>();
    registry.Register<AudioSource>();
    registry.Register<Animator>();
    registry.Register<SkinnedMeshRenderer>();
    registry.Register<Camera>();
    registry.Register<MeshRenderer>();
    registry.Register<OutlineEffect>();
    registry.Register<OutlineTrigger>();
    registry.Register<NavMeshSource>();
    registry.Register<NavMeshSurface>();
    // TargetScript looks for this one on its body to tell when a move has ended.
    registry.Register<NavMeshAgent>();
    registry.Register<BoxCollider>();
    registry.Register<SphereCollider>();
    registry.Register<CapsuleCollider>();
    registry.Register<MeshCollider>();
    registry.Register<Rigidbody>();
    registry.Register<Tween>();
}

}  // namespace longshot
