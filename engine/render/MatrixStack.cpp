/*
 * Keeps model-view matrices in one process-wide stack whose last element is the current one.
 */
#include "engine/render/MatrixStack.h"

#include <cassert>

namespace engine {

MatrixStack& MatrixStack::instance()
{
    static MatrixStack stack;
    return stack;
}

void MatrixStack::pushModelView(const Mat4& modelView)
{
    m_modelViews.push_back(modelView);
}

void MatrixStack::popModelView()
{
    assert(!m_modelViews.empty() && "popModelView without a matching push");
    // The assert vanishes under NDEBUG, where pop_back() on an empty vector would be undefined
    // behaviour.
    if (!m_modelViews.empty()) {
        m_modelViews.pop_back();
    }
}

const Mat4& MatrixStack::getModelView() const
{
    static const Mat4 identity;
    return m_modelViews.empty() ? identity : m_modelViews.back();
}

} // namespace engine
