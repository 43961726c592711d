#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/photo/orientation.h"
#include "base/error.h"

/// Whether a tag of a TIFF directory tells how the pixels of the file that holds it are stored, or holds more of them,
/// as NewSubfileType, StripOffsets or PageNumber do: a new file states such tags of its own or leaves them out.
bool isPixelTag(std::uint16_t tag);

/// The Exif, IPTC and XMP data, the comments and the colour profile of an image file, which is passed as its bytes.
class Metadata {
 public:
  /// None.
  Metadata();

  /// Fails only for a file of a kind that holds no metadata that can be read. A damaged block is missing, and is
  /// carried over as it was where it can be.
  static velantor::Expected<Metadata> read(std::string_view file);

  /// `file`, freshly encoded, with this metadata in it. Fails where the photograph held something that could not be
  /// read, where the format has no place for metadata or Exiv2 cannot write it, and where none can be read back from
  /// the result. Whether the result holds all of it is for `lostIn` to judge.
  velantor::Expected<std::string> writeInto(std::string_view file) const;

  /// The same with its Exif thumbnail made anew from `stored`, the new pixels as they are stored, at the old
  /// thumbnail's size where that is small and else at a standard one; or without one where it cannot be made.
  Metadata withThumbnailOf(const QImage& stored) const;
  /// Makes `writeInto` fail: the photograph holds something else that would be lost. `reason` is a sentence for the
  /// user that names its cause and what would be lost.
  void cannotKeep(std::string reason);
  /// Why `writeInto` fails whatever the file, in sentences for the user; empty where it does not.
  std::string refusal() const;
  /// Whether the Exif data is carried over as it is, without being understood.
  bool holdsUnreadExif() const;

  /// The Exif orientation.
  Orientation orientation() const;
  /// Whether the Exif data has no orientation, or one number of the type that the standard gives it.
  bool statesOrientationPlainly() const;
  /// Whether the Exif orientation is one whole number, of whatever type.
  bool statesOrientationAsNumber() const;
  /// The Exif resolution, along the stored rows and columns.
  std::optional<QSize> dotsPerMeter() const;
  /// Whether the Exif data gives a resolution in its first directory, which goes into a TIFF file as it was.
  bool statesImageResolution() const;

  /// What of this metadata, read from a photograph, `written`, read from the file written in its place, does not hold
  /// as it was, or holds that this did not; in words for the user, empty when it holds all and no more. What describes
  /// the old picture may differ: the Exif thumbnail and how it is stored, and in a TIFF file how the pixels are stored
  /// and its reduced pictures.
  std::string lostIn(const Metadata& written) const;

  /// An ICC profile; empty for none.
  QByteArray colorProfile;

 private:
  struct Tags;
  /// The colour profile that a new file of that format holds in place of the photograph's.
  QByteArray profileFor(bool png) const;

  std::shared_ptr<const Tags> tags_;
};
