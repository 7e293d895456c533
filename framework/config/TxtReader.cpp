/*
 * Resolves a name through the asset search paths and keeps the file's text for getContextString.
 */
#include "framework/config/TxtReader.h"

#include "engine/host/AssetFiles.h"

namespace ruvo {

bool TxtReader::read(std::string file)
{
    auto& files = engine::AssetFiles::instance();
    m_strContext = files.getStringFromFile(files.fullPathForFilename(file));
    return true;
}

} // namespace ruvo
