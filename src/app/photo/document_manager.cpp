/*
 * Keeps one loaded photograph together with its path, and writes edited pixels out with everything
 * else that came with it. Loading and saving run as steps that return an `Error`; a failed one
 * becomes a false result, a log line and the text in `lastError_`. A save builds on `photo_`, so a
 * load has to succeed first.
 */
#include "app/photo/document_manager.h"

#include <new>

#include "app/logger.h"
#include "app/photo/photo_reader.h"
#include "app/photo/photo_writer.h"

using velantor::Error;
using velantor::ErrorCode;
using velantor::log_category_docmgr;

namespace {

// Turns only `std::bad_alloc` into an error; other exceptions pass through to the caller.
Error unlessOutOfMemory(const auto& step) try { return step(); } catch (const std::bad_alloc&) {
  return Error(ErrorCode::io, "There is not enough memory.");
}

}  // namespace

bool DocumentManager::loadImage(const std::string& path) {
  if (path.empty()) {
    lastError_ = "File name is empty";
    logError(log_category_docmgr, lastError_);
    return false;
  }
  logInfo(log_category_docmgr, "Loading from file", path);
  // Set after the check for an empty path, which therefore doesn't count as a try in
  // `hasNoPicture`.
  triedToLoad_ = true;
  const Error error = unlessOutOfMemory([&] {
    auto photo = readPhoto(path, largestSide_);
    if (!photo) return photo.error();
    // A picture that the decoder made larger than its header stated.
    if (const Error tooLong = exceedingSide(photo->image.size(), largestSide_)) return tooLong;
    // So that `refusal` tells now all that OK will refuse, in its words.
    if (std::string refused = trialRefusal(*photo, path); !refused.empty())
      photo->metadata.cannotKeep(std::move(refused));
    // Both members change only after every check has passed, so a refused file leaves the former
    // pair matching.
    path_ = path;
    photo_ = std::move(*photo);
    return Error();
  });
  if (error) {
    lastError_ = error.message();
    logError(log_category_docmgr, "Final: Can't open image", path);
  }
  return !error;
}

bool DocumentManager::saveImage(const QImage& image, const std::string& path) {
  const Error error = unlessOutOfMemory([&] {
    // A copy, so `photo_` keeps the loaded pixels and a second save starts from them again.
    Photo result = photo_;
    result.image = image;
    return writePhoto(result, path);
  });
  if (error) {
    lastError_ = error.message();
    logError(log_category_docmgr, "Can't save image", path, lastError_);
  }
  return !error;
}

std::string DocumentManager::refusal() const {
  if (photo_.image.isNull()) return {};
  // Judged for `path_` alone; `saveImage` to another path may fare differently.
  const Error refusal = refusalToWrite(photo_, path_);
  return refusal ? refusal.message() : std::string();
}
