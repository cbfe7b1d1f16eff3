/*
 * Draws the scene as instanced meshes: a batch holds the engine's objects in lists by pass, shape
 * and outline, and each non-empty list goes to the GPU as one upload and one draw call. A shape's
 * mesh is uploaded once, at construction, while its instance data is replaced whenever it is
 * drawn. A frame runs clear, camera, gather, shared state and uniforms, then solids before
 * outlines for each pass. Creation, drawing and destruction all call GL, so each needs the context
 * current.
 */
#include "platform/window/WorldRenderer.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <array>
#include <cstddef>
#include <optional>

#include <glm/gtc/type_ptr.hpp>

#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/window/CameraView.h"
#include "platform/window/ShaderProgram.h"
#include "platform/window/UnitShapes.h"
#include "platform/window/WorldBatch.h"
#include "platform/window/WorldShaders.h"

namespace longshot {

namespace {

constexpr glm::vec3 kSky{0.55f, 0.74f, 0.92f};

// One primitive shape on the GPU: its unit mesh and a buffer of per-instance matrices and colours.
class ShapeBuffers {
  public:
    explicit ShapeBuffers(const Mesh& mesh)
        : indexCount_(static_cast<GLsizei>(mesh.indices.size())) {
        glGenVertexArrays(1, &vao_);
        glGenBuffers(3, buffers_.data());
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, buffers_[0]);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(glm::vec3)),
                     mesh.vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(glm::vec3), nullptr);
        // The vertex array records this index binding, so it is made while the array is bound and
        // not undone before the array is unbound.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers_[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                     mesh.indices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, buffers_[2]);
        constexpr auto stride = static_cast<GLsizei>(sizeof(WorldBatch::Instance));
        // Locations 1 to 4 take the matrix columns and 5 the colour, matching a_model0 to a_color
        // in the vertex shader. Column 4 reads at 4 * 16 = 64 bytes, so an Instance has to start
        // with the matrix and the colour, without gaps.
        for (GLuint column = 0; column < 5; ++column) {
            glEnableVertexAttribArray(1 + column);
            glVertexAttribPointer(1 + column, 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(column * sizeof(glm::vec4)));
            // Advances once per instance instead of once per corner, so the whole mesh shares one
            // matrix and colour.
            glVertexAttribDivisor(1 + column, 1);
        }
        glEnableVertexAttribArray(6);
        glVertexAttribPointer(
            6, 1, GL_FLOAT, GL_FALSE, stride,
            reinterpret_cast<const void*>(offsetof(WorldBatch::Instance, outlineWidth)));
        glVertexAttribDivisor(6, 1);
        glBindVertexArray(0);
    }
    // The destructor deletes the GL names, so a copy would delete them a second time.
    ShapeBuffers(const ShapeBuffers&) = delete;
    ShapeBuffers& operator=(const ShapeBuffers&) = delete;
    ~ShapeBuffers() {
        glDeleteBuffers(3, buffers_.data());
        glDeleteVertexArrays(1, &vao_);
    }

    void Draw(const std::vector<WorldBatch::Instance>& instances) const {
        if (instances.empty())
            return;
        glBindVertexArray(vao_);
        // Binding the vertex array does not bring back the array buffer, so the upload has to bind
        // the instance buffer itself.
        glBindBuffer(GL_ARRAY_BUFFER, buffers_[2]);
        // A fresh store each frame lets the driver keep drawing from the last one meanwhile.
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(instances.size() * sizeof(WorldBatch::Instance)),
                     instances.data(), GL_STREAM_DRAW);
        glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(instances.size()));
    }

  private:
    GLuint vao_ = 0;
    std::array<GLuint, 3> buffers_{};  // corners, indices, instances
    GLsizei indexCount_;
};

// Drives both creation and drawing. If the batch's shape count grows, the new shape must be named
// here too: missing entries would be zero-filled, and the new slot in Impl could stay null.
constexpr std::array<PrimitiveShape, WorldBatch::kShapes> kShapes = {
    PrimitiveShape::Box, PrimitiveShape::Sphere, PrimitiveShape::Capsule, PrimitiveShape::Plane};

}  // namespace

struct WorldRenderer::Impl {
    explicit Impl(Log& log) : log(log), view(log) {
        Result<ShaderProgram> built =
            ShaderProgram::Build("330 core", WorldShaders::kVertex, WorldShaders::kFragment);
        // A failed build leaves program empty, which Draw checks before it touches a uniform.
        if (!built) {
            log.Error("World shaders do not build; only the sky is drawn: " + built.why());
        } else {
            program.emplace(std::move(built).value());
        }
        for (PrimitiveShape shape : kShapes)
            shapes[WorldBatch::Index(shape)] =
                std::make_unique<ShapeBuffers>(UnitShapes::Make(shape));
    }

    // Needs the program in use, since glUniform1f writes to the current one. With u_lit at 0 the
    // fragment shader keeps the plain colour; at 1 it scales it by 0.45 + 0.6 * sun, from 0.45 in
    // shade to 1.05 facing the sun.
    void DrawPass(WorldBatch::Pass pass, bool outline) {
        glUniform1f(program->Uniform("u_lit"), outline ? 0.0f : 1.0f);
        // An outline shows its inside faces, so it stays behind the solid it surrounds.
        glCullFace(outline ? GL_FRONT : GL_BACK);
        for (PrimitiveShape shape : kShapes) {
            const auto& list = outline ? batch.outlines(shape, pass) : batch.solids(shape, pass);
            shapes[WorldBatch::Index(shape)]->Draw(list);
        }
    }

    Log& log;
    CameraView view;
    WorldBatch batch;
    std::optional<ShaderProgram> program;
    std::array<std::unique_ptr<ShapeBuffers>, WorldBatch::kShapes> shapes;
};

WorldRenderer::WorldRenderer(Log& log) : impl_(std::make_unique<Impl>(log)) {}

// Defined here because unique_ptr needs the complete Impl to delete it.
WorldRenderer::~WorldRenderer() = default;

void WorldRenderer::Draw(const Engine& engine, int width, int height) {
    glViewport(0, 0, width, height);
    glClearColor(kSky.r, kSky.g, kSky.b, 1);
    // glClear obeys the depth mask; with the mask off, the old depth would survive the clear.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    const std::optional<CameraView::Matrices> look = impl_->view.Look(engine, width, height);
    // Leaves with the sky already cleared in and before depth testing or culling is switched on.
    if (!look || !impl_->program)
        return;
    impl_->batch.Gather(engine, &look->camera->gameObject());

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    // The engine winds front faces clockwise seen from outside; the projection keeps that on
    // screen.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    glUseProgram(impl_->program->id());
    glUniformMatrix4fv(impl_->program->Uniform("u_viewProjection"), 1, GL_FALSE,
                       glm::value_ptr(look->viewProjection));
    glUniform3fv(impl_->program->Uniform("u_eye"), 1, glm::value_ptr(look->eye));
    // Scales outline widths from pixels to world units. With a width of 2, a span of 0.002 and a
    // distance of 10, grow is 0.04, and a corner at 0.5 on an axis moves out by 0.04 along it.
    glUniform1f(impl_->program->Uniform("u_pixelSpan"), look->pixelSpan);
    // Unit length makes the shader's dot product a plain cosine, which keeps sun between 0 and 1.
    const glm::vec3 towardsSun = glm::normalize(glm::vec3(0.35f, 0.85f, -0.4f));
    glUniform3fv(impl_->program->Uniform("u_towardsSun"), 1, glm::value_ptr(towardsSun));
    impl_->DrawPass(WorldBatch::Pass::World, false);
    impl_->DrawPass(WorldBatch::Pass::World, true);
    // The weapon in hand starts from a fresh depth, so no wall it pokes into can cut it.
    if (impl_->batch.Holds(WorldBatch::Pass::ViewModel)) {
        glClear(GL_DEPTH_BUFFER_BIT);
        impl_->DrawPass(WorldBatch::Pass::ViewModel, false);
        impl_->DrawPass(WorldBatch::Pass::ViewModel, true);
    }
    // With no vertex array bound, later index buffer bindings cannot change the one a shape
    // recorded.
    glBindVertexArray(0);
    glUseProgram(0);
    // Widgets draw over the world without its depth and culling.
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
}

}  // namespace longshot
