/*
 * Makes a plain dialog through the engine's own make template.
 */
#include "framework/scene/UIDialog.h"

namespace ruvo {

UIDialog* UIDialog::create()
{
    return engine::make<UIDialog>();
}

} // namespace ruvo
