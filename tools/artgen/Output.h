#pragma once
// Where generated pictures go: PNG and JPEG files, packed sprite sheets with their property lists,
// and the thumbnails the contact sheet is made of.

#include "tools/artgen/Canvas.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace artgen {

/// A run of named frames that becomes one sheet picture plus its property list.
class Sheet
{
  public:
    /// plistPath is relative to the assets root, e.g. "texiao/coin.plist"; the picture goes beside it.
    explicit Sheet(std::string plistPath);

    /// Adds a frame; startsRun marks the first frame of an animation (it goes on the contact sheet).
    void add(std::string frameName, Canvas frame, bool startsRun);

    const std::string& plistPath() const { return m_plistPath; }

  private:
    friend class Output;
    struct Frame
    {
        std::string name;
        Canvas picture;
        bool startsRun;
    };
    std::string m_plistPath;
    std::vector<Frame> m_frames;
};

/// Writes everything below one assets root and remembers what it wrote for the contact sheet.
/// Encoding runs on a few worker threads; the files and their bytes do not depend on the order in
/// which the workers finish. The destructor waits for every queued file.
class Output
{
  public:
    explicit Output(std::string assetsRoot, unsigned workers = 4);
    ~Output();
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    /// Queues a single picture; the extension of path (".png" or ".jpg") picks the format.
    void picture(const std::string& path, Canvas canvas);
    /// Packs the sheet's frames into one picture (at most 4096 x 4096) and writes both files.
    void sheet(Sheet&& sheet);

    /// Paths written so far, relative to the root, frames as "sheet.plist:frame".
    const std::vector<std::string>& written() const { return m_written; }
    /// Waits for every queued file; false once any file could not be written.
    bool finish();

    /// Lays every remembered thumbnail out with its name in one PNG.
    bool writeContactSheet(const std::string& file) const;

  private:
    struct Thumbnail
    {
        std::string name;
        Canvas picture;
        int sourceWidth;
        int sourceHeight;
    };
    struct Job
    {
        std::string path;
        Canvas canvas;
    };
    void remember(const std::string& name, const Canvas& canvas);
    void queue(std::string path, Canvas canvas);
    void work();
    bool writeFile(const std::string& path, const Canvas& canvas);

    std::string m_root;
    std::vector<std::string> m_written;
    std::vector<Thumbnail> m_thumbnails;
    std::atomic<bool> m_ok{true};

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<Job> m_jobs;
    int m_busy = 0;
    bool m_stopping = false;
    std::vector<std::thread> m_workers;
};

/// PNG with straight alpha, no time stamp or text chunks: the same pixels give the same bytes.
bool writePng(const std::string& file, cairo_surface_t* surface);
/// Baseline JPEG of the opaque pixels (alpha is dropped), quality 0..100, JFIF header only.
bool writeJpeg(const std::string& file, cairo_surface_t* surface, int quality);

} // namespace artgen
