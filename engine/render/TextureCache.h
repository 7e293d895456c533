#pragma once
// Pictures loaded from asset files, one texture per file, kept until removed. Their pixels leave
// memory once uploaded to GL (see Texture2D).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/host/ResolvedNames.h"
#include "engine/render/Texture2D.h"

namespace engine {

class TextureCache
{
public:
    static TextureCache& instance();

    /// The texture of a PNG or JPEG asset (found through the search paths), loaded on first use.
    /// Null (and one log line) when the file is missing or is not a picture; a file that could not
    /// be read is not read again until removeAllTextures(). The cache keeps the texture; retain it
    /// to keep it past removeAllTextures().
    Texture2D* addImage(const std::string& name);
    /// Loads a PNG or JPEG asset ahead of its use, off the main thread: its texture is made now,
    /// with the size the file's header gives, so `addImage` finds it at once, while a worker
    /// decodes the pixels (PictureDecoder). They are uploaded in the frames after they arrive, a
    /// few megabytes a frame (a large picture over several frames), or at the first draw, which
    /// waits for them. A name already loaded is left alone; a file without a picture header we
    /// can read is left to `addImage`, which reports it.
    /// A picture at rest (see `restImage`) is woken the same way.
    void prefetchImage(const std::string& name);
    /// Puts a picture that nothing draws for a while at rest: a loaded picture read from a file
    /// lets its pixels and GL copy go (Texture2D::rest); a picture not loaded yet gets a texture
    /// at rest, sized from its file's header, so that `addImage` finds it without decoding it.
    /// Either way the texture stays the same object: what holds it keeps working, and the first
    /// draw decodes the file again unless `prefetchImage` woke it first. A file without a
    /// picture header we can read is left to `addImage`, which reports it.
    void restImage(const std::string& name);
    /// As `restImage` for a loaded picture that nothing but the cache holds (no sprite, frame or
    /// widget draws it); a picture something holds, and a name not loaded, are left alone.
    void restImageNothingHolds(const std::string& name);
    /// As `restImage` and `prefetchImage`, for a texture the cache holds (a sheet's picture, say).
    void restTexture(Texture2D& texture);
    void wakeTexture(Texture2D& texture);
    /// Uploads the next few megabytes of the prefetched pictures whose pixels have arrived. The
    /// director's scheduler calls it every frame while prefetched pictures wait for their upload.
    void uploadArrivedPictures();
    /// Prefetched pictures not uploaded yet.
    std::size_t waitingUploads() const { return m_waitingUploads.size(); }
    /// A texture already loaded under this name, or null.
    Texture2D* getTextureForKey(const std::string& name) const;
    void removeAllTextures();
    std::size_t size() const { return m_textures.size(); }

    /// The key of the compressed texture archives: four 32-bit words, a build setting handed over
    /// at launch. Our pictures are plain PNG and JPEG, so it is kept for packed archives only.
    void setArchiveKey(const std::array<std::uint32_t, 4>& key) { m_archiveKey = key; }
    const std::array<std::uint32_t, 4>& getArchiveKey() const { return m_archiveKey; }

    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

private:
    struct UploadTarget;
    /// A texture made for `name` at `fullPath` from the file's bytes without decoding them; null
    /// when the file has no picture header we can read.
    using MakeTexture = Texture2D* (*)(const std::string& fullPath, const std::string& name,
                                       std::vector<std::uint8_t> bytes);
    /// The texture `make` gives for a name not loaded yet, kept by the cache; null otherwise.
    Texture2D* addByHeader(const std::string& name, MakeTexture make);
    void waitForUpload(Texture2D* texture);
    void scheduleUploads();

    std::unordered_map<std::string, RefPtr<Texture2D>> m_textures;
    /// The names textures were asked for by, so that a hit reads no file.
    ResolvedNames<Texture2D*> m_byName;
    /// Full paths of files that are not pictures we can read.
    std::unordered_set<std::string> m_unreadable;
    std::vector<RefPtr<Texture2D>> m_waitingUploads;
    /// What the scheduler knows the upload step by (it calls targets that live outside any scene).
    std::unique_ptr<UploadTarget> m_uploadTarget;
    std::array<std::uint32_t, 4> m_archiveKey{};
};

} // namespace engine
