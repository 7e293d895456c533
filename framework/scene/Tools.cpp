#include "framework/scene/Tools.h"

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "engine/render/GLProgram.h"
#include "engine/render/Shaders.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Widget.h"
#include "framework/log/Log.h"

namespace ruvo {

namespace {

// The standard textured vertex stage, which also hands the tint weights to the pixel stage.
const char* const kTintVertexStage = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_PMatrix;
uniform vec3 a_addColor;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
varying mediump vec3 v_addColor;
void main()
{
    gl_Position = u_PMatrix * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
    v_addColor = a_addColor;
}
)";

const char* const kGreyPixelStage = R"(
#ifdef GL_ES
precision mediump float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
varying vec3 v_addColor;
uniform sampler2D u_texture;
void main()
{
    vec4 c = v_fragmentColor * texture2D(u_texture, v_texCoord);
    float g = dot(c.rgb, v_addColor);
    gl_FragColor = vec4(g, g, g, c.a);
}
)";

/// The program of one look, made once: pictures that look alike share it, so the driver
/// compiles it once and their draws can be batched together.
engine::GLProgram* lookProgram(bool grey, engine::Color3B color)
{
    using Look = std::tuple<bool, std::uint8_t, std::uint8_t, std::uint8_t>;
    // Never freed: the programs may outlive the GL context, which is gone by the program's exit.
    static auto* looks = new std::map<Look, engine::RefPtr<engine::GLProgram>>();
    engine::RefPtr<engine::GLProgram>& program = (*looks)[{grey, color.r, color.g, color.b}];
    if (program) {
        return program.get();
    }
    program = engine::GLProgram::createWithSources(kTintVertexStage,
                                                   grey ? kGreyPixelStage : engine::shaders::kPositionTextureColorFrag);
    if (!program) {
        return nullptr;
    }
    program->bindAttribLocation(engine::GLProgram::kAttributePosition, engine::GLProgram::kVertexAttribPosition);
    program->bindAttribLocation(engine::GLProgram::kAttributeColor, engine::GLProgram::kVertexAttribColor);
    program->bindAttribLocation(engine::GLProgram::kAttributeTexCoord, engine::GLProgram::kVertexAttribTexCoord);
    // Without a current context the program is built when a picture is first drawn with it.
    (void)program->link();
    program->updateUniforms();
    program->setUniform3f("a_addColor", color.r / 255.0f, color.g / 255.0f, color.b / 255.0f);
    return program.get();
}

engine::Sprite* pictureOf(engine::Node* node)
{
    if (auto* widget = dynamic_cast<engine::ui::Widget*>(node)) {
        node = widget->getRenderer();
    }
    return dynamic_cast<engine::Sprite*>(node);
}

} // namespace

void Tools::switchColor(engine::Node* node, bool grey, engine::Color3B color)
{
    if (node == nullptr) {
        return;
    }
    engine::Sprite* picture = pictureOf(node);
    if (picture == nullptr) {
        RUVO_LOG("switchColor", "the node draws no picture of its own; its look stays");
        return;
    }
    if (engine::GLProgram* program = lookProgram(grey, color)) {
        picture->setGLProgram(program);
    }
}

void Tools::setOpacity(engine::Node* node, std::uint8_t opacity)
{
    if (node == nullptr) {
        return;
    }
    node->setOpacity(opacity);
    const std::vector<engine::RefPtr<engine::Node>> children(node->getChildren().begin(), node->getChildren().end());
    for (const engine::RefPtr<engine::Node>& child : children) {
        if (child->getChildrenCount() == 0) {
            child->setOpacity(opacity);
        } else {
            setOpacity(child.get(), opacity);
        }
    }
}

engine::Animation* Tools::getAnimation(const std::string& /*name*/, int /*first*/, int /*count*/)
{
    return nullptr;
}

} // namespace ruvo
