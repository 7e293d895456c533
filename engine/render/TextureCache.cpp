/*
 * Keeps one texture per resolved asset path and moves pictures between loaded, decoding and at
 * rest. A load tries the requested name, then the full path, then the paths known to fail, and
 * reads the file last. Prefetching and resting make the texture from the picture's header alone; a
 * prefetched one then joins a waiting list. A scheduler update works through that list under a
 * byte budget per frame, and takes itself off the scheduler once the list is empty.
 */
#include "engine/render/TextureCache.h"

#include <algorithm>

#include "engine/host/AssetFiles.h"
#include "engine/host/Console.h"
#include "engine/render/PictureDecoder.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

// After the platform bridges (10) and the sound deliveries (0): the upload is the frame's heavy part.
constexpr int kUploadPriority = 100;
// What a frame sends of the prefetched pictures: a software rasteriser copies about a megabyte a
// millisecond, so a large picture takes a few frames of a few milliseconds instead of one long one.
constexpr std::size_t kUploadBytesPerFrame = 2u << 20;

// The size has to be read before the bytes move into the decoder. Without a readable header no
// decode is started, and the null result makes addByHeader store nothing.
Texture2D* decodingFromHeader(const std::string& fullPath, const std::string& name,
                              std::vector<std::uint8_t> bytes)
{
    const std::optional<std::pair<int, int>> size = Image::sizeOf(bytes);
    return size ? Texture2D::createDecoding(fullPath, size->first, size->second,
                                            PictureDecoder::instance().decode(std::move(bytes), name))
                : nullptr;
}

Texture2D* atRestFromHeader(const std::string& fullPath, const std::string& /*name*/,
                            std::vector<std::uint8_t> bytes)
{
    const std::optional<std::pair<int, int>> size = Image::sizeOf(bytes);
    return size ? Texture2D::createAtRest(fullPath, size->first, size->second) : nullptr;
}

} // namespace

// Carries no state: the upload step is scheduled, looked up and unscheduled by this object's
// address.
struct TextureCache::UploadTarget : Ref
{
};

TextureCache::TextureCache() : m_uploadTarget(std::make_unique<UploadTarget>()) {}

// Defined here because the unique_ptr needs the complete UploadTarget to delete it.
TextureCache::~TextureCache() = default;

TextureCache& TextureCache::instance()
{
    static TextureCache cache;
    return cache;
}

Texture2D* TextureCache::addImage(const std::string& name)
{
    if (name.empty()) {
        return nullptr;
    }
    if (Texture2D* const* known = m_byName.find(name)) {
        return *known;
    }
    const std::string fullPath = AssetFiles::instance().fullPathForFilename(name);
    if (fullPath.empty()) {
        writeConsoleLine("missing picture " + name);
        return nullptr;
    }
    // Another name may already have loaded the same path. The new name is remembered too, so its
    // next request skips the path lookup.
    if (auto found = m_textures.find(fullPath); found != m_textures.end()) {
        m_byName.remember(name, found->second.get());
        return found->second.get();
    }
    if (m_unreadable.count(fullPath) != 0) {
        return nullptr;
    }
    std::optional<Image> image = Image::decode(AssetFiles::instance().getDataFromFile(fullPath), name);
    Texture2D* texture = image ? Texture2D::createWithFile(fullPath, std::move(*image)) : nullptr;
    if (texture == nullptr) {
        // An image that decoded but gave no texture is logged here. Either failure marks the path,
        // so later calls return null before reading the file.
        if (image) {
            writeConsoleLine("empty picture " + name);
        }
        m_unreadable.insert(fullPath);
        return nullptr;
    }
    m_textures[fullPath] = texture;
    m_byName.remember(name, texture);
    return texture;
}

void TextureCache::prefetchImage(const std::string& name)
{
    // wakeTexture does nothing unless the texture rests, so prefetching a picture that is loaded
    // or still decoding costs a lookup.
    if (Texture2D* known = name.empty() ? nullptr : getTextureForKey(name)) {
        wakeTexture(*known);
        return;
    }
    if (Texture2D* made = addByHeader(name, decodingFromHeader)) {
        waitForUpload(made);
    }
}

void TextureCache::restImage(const std::string& name)
{
    if (Texture2D* known = name.empty() ? nullptr : getTextureForKey(name)) {
        restTexture(*known);
        return;
    }
    addByHeader(name, atRestFromHeader);
}

void TextureCache::restImageNothingHolds(const std::string& name)
{
    Texture2D* known = name.empty() ? nullptr : getTextureForKey(name);
    if (known == nullptr) {
        return;
    }
    // Counts the list's references. A texture in the table and once in the list has a count of 2 =
    // 1 + 1 and is put to rest; a sprite holding it as well makes 3, and it is left alone.
    const auto isIt = [known](const RefPtr<Texture2D>& waiting) { return waiting.get() == known; };
    const auto waits = std::count_if(m_waitingUploads.begin(), m_waitingUploads.end(), isIt);
    // The cache's own references: its table's and the upload list's.
    if (known->getReferenceCount() == 1 + static_cast<unsigned int>(waits)) {
        restTexture(*known);
    }
}

void TextureCache::restTexture(Texture2D& texture)
{
    texture.rest();
    const auto isIt = [&texture](const RefPtr<Texture2D>& waiting) { return waiting.get() == &texture; };
    // If this empties the list, the scheduled update finds nothing to do on its next run and
    // unschedules itself.
    m_waitingUploads.erase(std::remove_if(m_waitingUploads.begin(), m_waitingUploads.end(), isIt),
                           m_waitingUploads.end());
}

Texture2D* TextureCache::addByHeader(const std::string& name, MakeTexture make)
{
    if (name.empty()) {
        return nullptr;
    }
    const std::string fullPath = AssetFiles::instance().fullPathForFilename(name);
    if (fullPath.empty() || m_textures.count(fullPath) != 0 || m_unreadable.count(fullPath) != 0) {
        return nullptr;
    }
    Texture2D* texture = make(fullPath, name, AssetFiles::instance().getDataFromFile(fullPath));
    // A null from `make` is not recorded as unreadable, so a later addImage still tries the full
    // decode and reports the file.
    if (texture != nullptr) {
        m_textures[fullPath] = texture;
        m_byName.remember(name, texture);
    }
    return texture;
}

// Reads the file again from the texture's own path. If that gives no bytes, the texture stays at
// rest and is not queued.
void TextureCache::wakeTexture(Texture2D& texture)
{
    if (!texture.isResting()) {
        return;
    }
    std::vector<std::uint8_t> bytes = AssetFiles::instance().getDataFromFile(texture.getSourcePath());
    if (bytes.empty()) {
        // The draw that needs it reports the file.
        return;
    }
    texture.wake(PictureDecoder::instance().decode(std::move(bytes), texture.getSourcePath()));
    waitForUpload(&texture);
}

void TextureCache::waitForUpload(Texture2D* texture)
{
    m_waitingUploads.emplace_back(texture);
    scheduleUploads();
}

void TextureCache::uploadArrivedPictures()
{
    // The budget is shared by the pictures in list order: if the first takes 1.5 MiB, the next is
    // offered 0.5 MiB. Subtracting at most what is left keeps the unsigned budget from wrapping
    // when a part comes out larger than asked.
    std::size_t budget = kUploadBytesPerFrame;
    for (auto waiting = m_waitingUploads.begin(); waiting != m_waitingUploads.end() && budget > 0;) {
        Texture2D& texture = **waiting;
        // A picture still decoding keeps its place and does not hold up those behind it.
        if (!texture.isReadyToUpload()) {
            ++waiting;
            continue;
        }
        // Drawn already (the draw waited and sent it): nothing is sent, and its wait is over.
        budget -= std::min(budget, texture.uploadPart(budget));
        // A part-sent picture stays in the list, and the next frame carries on with it before
        // those behind it.
        if (texture.isPartlyUploaded()) {
            break;
        }
        waiting = m_waitingUploads.erase(waiting);
    }
    // The director counts this frame, so a delay of 1 means the release comes at the end of this
    // same frame, unless a later one is already due.
    if (m_waitingUploads.empty()) {
        Director& director = Director::instance();
        director.getScheduler().unscheduleUpdate(m_uploadTarget.get());
        // The decoders' pixel buffers are free now that GL has the pictures.
        director.releaseFreedHeapAfter(1);
    }
}

// Checked at every prefetch, because a director shut down (between tests) forgets its updates.
void TextureCache::scheduleUploads()
{
    Scheduler& scheduler = Director::instance().getScheduler();
    if (!scheduler.hasUpdate(m_uploadTarget.get())) {
        scheduler.scheduleUpdate(m_uploadTarget.get(), kUploadPriority, false, [this](float) { uploadArrivedPictures(); });
    }
}

// An unresolved name gives an empty path, which matches no entry because both loading paths turn
// empty paths away.
Texture2D* TextureCache::getTextureForKey(const std::string& name) const
{
    if (Texture2D* const* known = m_byName.find(name)) {
        return *known;
    }
    const std::string fullPath = AssetFiles::instance().fullPathForFilename(name);
    auto found = m_textures.find(fullPath);
    return found == m_textures.end() ? nullptr : found->second.get();
}

// The name table holds plain pointers, so it has to be emptied together with the textures. A
// texture retained elsewhere lives on, but the next addImage of its file makes a second one.
void TextureCache::removeAllTextures()
{
    m_waitingUploads.clear();
    m_byName.clear();
    m_textures.clear();
    m_unreadable.clear();
}

} // namespace engine
