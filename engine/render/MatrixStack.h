#pragma once
// The projection and model-view matrices that the built-in uniforms hand to shader programs.
// The renderer sets the projection for each target it draws into; a custom draw command pushes its
// node's transform as the model-view matrix while it draws, and pops it afterwards.
#include <vector>

#include "engine/base/Mat4.h"

namespace engine {

class MatrixStack
{
public:
    static MatrixStack& instance();

    void setProjection(const Mat4& projection) { m_projection = projection; }
    const Mat4& getProjection() const { return m_projection; }

    void pushModelView(const Mat4& modelView);
    /// Popping the last matrix leaves the identity.
    void popModelView();
    const Mat4& getModelView() const;

private:
    Mat4 m_projection;
    std::vector<Mat4> m_modelViews;
};

} // namespace engine
