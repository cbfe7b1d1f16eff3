#pragma once

namespace longshot::WorldShaders {

// The world's shaders without their #version line: "330 core" on the desktop, "300 es" where
// only GL ES 3.0 is (the window tests build them both ways).
// Kept to GLSL ES 3.00: instanced attributes, explicit locations, derivatives.
inline constexpr const char* kVertex = R"(
precision highp float;
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_model0;
layout(location = 2) in vec4 a_model1;
layout(location = 3) in vec4 a_model2;
layout(location = 4) in vec4 a_model3;
layout(location = 5) in vec4 a_color;
layout(location = 6) in float a_outline;
uniform mat4 u_viewProjection;
uniform vec3 u_eye;
uniform float u_pixelSpan;
out vec3 v_world;
out vec4 v_color;
// Outward along one of the solid's own axes, by the unit corner's side of it.
vec3 Along(vec3 axis, float side) {
    float span = length(axis);
    return span > 1e-6 ? axis / span * (2.0 * side) : vec3(0.0);
}
void main() {
    mat4 model = mat4(a_model0, a_model1, a_model2, a_model3);
    vec4 world = model * vec4(a_position, 1.0);
    if (a_outline > 0.0) {
        // An outline is the solid grown by its width in pixels at the solid's distance.
        float grow = a_outline * u_pixelSpan * distance((model * vec4(0.0, 0.0, 0.0, 1.0)).xyz, u_eye);
        world.xyz += (Along(model[0].xyz, a_position.x) + Along(model[1].xyz, a_position.y) +
                      Along(model[2].xyz, a_position.z)) * grow;
    }
    v_world = world.xyz;
    v_color = a_color;
    gl_Position = u_viewProjection * world;
}
)";

// Flat faces from the derivatives: no normals to keep, and planes of zero thickness light too.
inline constexpr const char* kFragment = R"(
precision highp float;
in vec3 v_world;
in vec4 v_color;
uniform vec3 u_eye;
uniform vec3 u_towardsSun;
uniform float u_lit;
layout(location = 0) out vec4 o_color;
void main() {
    vec3 normal = normalize(cross(dFdx(v_world), dFdy(v_world)));
    if (dot(normal, u_eye - v_world) < 0.0) normal = -normal;
    float sun = max(dot(normal, u_towardsSun), 0.0);
    vec3 lit = v_color.rgb * (0.45 + 0.6 * sun);
    o_color = vec4(mix(v_color.rgb, lit, u_lit), 1.0);
}
)";

}  // namespace longshot::WorldShaders
