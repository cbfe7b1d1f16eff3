#pragma once

namespace longshot {

// A world the engine keeps for one of its parts (physics, navigation): made on first use by
// `Engine::world<T>()`, it outlives every object, so components reach it until their OnDestroy.
class EngineWorld {
  public:
    EngineWorld() = default;
    EngineWorld(const EngineWorld&) = delete;
    EngineWorld& operator=(const EngineWorld&) = delete;
    virtual ~EngineWorld() = default;

    // Once per frame, after every Update and before the delayed calls: what moves on its own
    // (agents) moves here, on game time.
    virtual void AfterUpdates() {}
};

}  // namespace longshot
