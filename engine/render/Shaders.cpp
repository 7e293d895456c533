#include "engine/render/Shaders.h"

#include <string>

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

std::string batchPixelSource(int units)
{
    // GL ES 2 pixel shaders cannot index samplers with a varying: one branch per unit. A
    // software rasteriser runs every branch for every pixel, so batches use the fewest units
    // that hold their textures.
    std::string source = "#ifdef GL_ES\nprecision lowp float;\n#endif\n"
                         "varying vec4 v_fragmentColor;\nvarying vec2 v_texCoord;\nvarying mediump float v_texIndex;\n"
                         "uniform sampler2D u_texture;\n";
    for (int unit = 1; unit < units; ++unit) {
        source += "uniform sampler2D u_texture" + std::to_string(unit) + ";\n";
    }
    source += "void main()\n{\n    vec4 texel;\n";
    for (int unit = 0; unit < units; ++unit) {
        const std::string sampler = unit == 0 ? "u_texture" : "u_texture" + std::to_string(unit);
        const std::string fetch = "texel = texture2D(" + sampler + ", v_texCoord);\n";
        if (unit == units - 1) {
            source += unit == 0 ? "    " + fetch : "    } else {\n        " + fetch + "    }\n";
        } else {
            source += std::string(unit == 0 ? "    if" : "    } else if") + " (v_texIndex < " + std::to_string(unit) +
                      ".5) {\n        " + fetch;
        }
    }
    source += "    gl_FragColor = v_fragmentColor * texel;\n}\n";
    return source;
}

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
