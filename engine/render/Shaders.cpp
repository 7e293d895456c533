/*
 * Holds the GLSL text of three pairs of vertex and pixel shaders as constant strings; nothing is
 * compiled here. Two pairs draw textured, coloured vertices and differ in whether the pixel stage
 * reads one sampler or picks one of eight, while the third paints in a single uniform colour. The
 * varyings of a pair must agree in name and type, since they are how the vertex stage hands its
 * values to the pixel stage.
 */
#include "engine/render/Shaders.h"

namespace engine::shaders {

const char* const kPositionTextureColorVert = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_PMatrix;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
void main()
{
    gl_Position = u_PMatrix * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";

// The product covers all four channels: opaque white leaves the texel unchanged, and a colour
// alpha of 0.5 halves the alpha but not the red, green and blue.
const char* const kPositionTextureColorFrag = R"(
#ifdef GL_ES
precision lowp float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main()
{
    gl_FragColor = v_fragmentColor * texture2D(u_texture, v_texCoord);
}
)";

// The unit must be equal at all three corners of a triangle, so that interpolation gives the same
// number back; corners with units 1 and 3 would pass through 2 between them.
const char* const kBatchVert = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
attribute float a_texIndex;
uniform mat4 u_PMatrix;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
varying mediump float v_texIndex;
void main()
{
    gl_Position = u_PMatrix * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
    v_texIndex = a_texIndex;
}
)";

// GL ES 2 pixel shaders cannot index samplers with a varying: one branch per unit.
const char* const kBatchFrag = R"(
#ifdef GL_ES
precision lowp float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
varying mediump float v_texIndex;
uniform sampler2D u_texture;
uniform sampler2D u_texture1;
uniform sampler2D u_texture2;
uniform sampler2D u_texture3;
uniform sampler2D u_texture4;
uniform sampler2D u_texture5;
uniform sampler2D u_texture6;
uniform sampler2D u_texture7;
void main()
{
    mediump float unit = v_texIndex;
    vec4 texel;
    if (unit < 0.5) {
        texel = texture2D(u_texture, v_texCoord);
    } else if (unit < 1.5) {
        texel = texture2D(u_texture1, v_texCoord);
    } else if (unit < 2.5) {
        texel = texture2D(u_texture2, v_texCoord);
    } else if (unit < 3.5) {
        texel = texture2D(u_texture3, v_texCoord);
    } else if (unit < 4.5) {
        texel = texture2D(u_texture4, v_texCoord);
    } else if (unit < 5.5) {
        texel = texture2D(u_texture5, v_texCoord);
    } else if (unit < 6.5) {
        texel = texture2D(u_texture6, v_texCoord);
    } else {
        texel = texture2D(u_texture7, v_texCoord);
    }
    gl_FragColor = v_fragmentColor * texel;
}
)";

const char* const kPositionUColorVert = R"(
attribute vec4 a_position;
uniform mat4 u_MVPMatrix;
uniform vec4 u_color;
varying lowp vec4 v_fragmentColor;
void main()
{
    gl_Position = u_MVPMatrix * a_position;
    gl_PointSize = 1.0;
    v_fragmentColor = u_color;
}
)";

// GL ES pixel shaders have no default float precision, so the varying would not compile there
// without the precision line.
const char* const kPositionUColorFrag = R"(
#ifdef GL_ES
precision lowp float;
#endif
varying vec4 v_fragmentColor;
void main()
{
    gl_FragColor = v_fragmentColor;
}
)";

} // namespace engine::shaders
