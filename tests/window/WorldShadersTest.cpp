/*
 * Builds the world shaders under a real OpenGL ES 3.0 context, and checks that a broken source
 * yields an error naming the shader at fault. Each test makes its own context first and keeps it
 * until the end, since compiling needs one current. Where the context cannot be had, the test is
 * skipped rather than failed.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/window/ShaderProgram.h"
#include "platform/window/WorldShaders.h"

namespace longshot {
namespace {

// A hidden window with an OpenGL ES 3.0 context, where the driver has one.
class EsContext {
  public:
    EsContext() {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            return;
        }
        // SDL reads these attributes when it creates the window and context, so they must be set
        // first.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        window_ = SDL_CreateWindow("es", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window_ != nullptr) {
            context_ = SDL_GL_CreateContext(window_);
        }
    }
    EsContext(const EsContext&) = delete;
    EsContext& operator=(const EsContext&) = delete;
    ~EsContext() {
        // The context goes before the window it was made for. The attributes are reset because
        // they are global to SDL and would otherwise shape windows opened by later tests.
        if (context_ != nullptr) {
            SDL_GL_DeleteContext(context_);
        }
        if (window_ != nullptr) {
            SDL_DestroyWindow(window_);
        }
        SDL_GL_ResetAttributes();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    bool ready() const { return context_ != nullptr; }

  private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
};

TEST(WorldShaders, BuildAsGlslEs300) {
    const EsContext context;
    if (!context.ready()) {
        GTEST_SKIP() << "no GL ES 3.0 context here: " << SDL_GetError();
    }
    const Result<ShaderProgram> program =
        ShaderProgram::Build("300 es", WorldShaders::kVertex, WorldShaders::kFragment);
    EXPECT_TRUE(program.ok()) << program.why();
}

TEST(WorldShaders, ASourceThatDoesNotCompileSaysWhichShaderAndWhy) {
    const EsContext context;
    if (!context.ready()) {
        GTEST_SKIP() << "no GL ES 3.0 context here: " << SDL_GetError();
    }
    const Result<ShaderProgram> program =
        ShaderProgram::Build("300 es", WorldShaders::kVertex, "void main() { nonsense; }");
    ASSERT_FALSE(program.ok());
    // Searching backwards from position 0 can match at the start alone, so this is a prefix check.
    // The vertex source is the real one, which leaves the fragment shader to blame.
    EXPECT_EQ(program.why().rfind("fragment shader: ", 0), 0u) << program.why();
}

}  // namespace
}  // namespace longshot
