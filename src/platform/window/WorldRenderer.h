#pragma once

#include <memory>

namespace longshot {

class Engine;
class Log;

// Draws the 3D world through the enabled camera with the highest depth (none: a plain sky):
// every active MeshRenderer in its material's colour with simple lighting, every figure's
// posed limbs (SkinnedMeshRenderer) in its material, outlines where an OutlineEffect is
// enabled. Objects on the "ViewModel" layer (the weapon in hand) at or below the looking camera
// are drawn after the rest over a cleared depth, through the same camera, so the world never
// cuts them; through another camera they are part of the world. Needs the window's GL context
// current.
class WorldRenderer {
  public:
    explicit WorldRenderer(Log& log);
    ~WorldRenderer();
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    // Clears and draws into the default framebuffer at that size.
    void Draw(const Engine& engine, int width, int height);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace longshot
