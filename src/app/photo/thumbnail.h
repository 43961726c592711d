#pragma once

#include <QByteArray>
#include <QImage>
#include <optional>
#include <string>
#include <string_view>

// The thumbnail in a file's Exif data, which file browsers show in place of the picture.

/// A JPEG thumbnail of `picture` (RGB888) with the size of `old`, the thumbnail that it replaces, where that can be
/// read and is small, and else 160 x 120, on end where the picture is: the picture fitted in and centred on black. None
/// when it would take more than `most` bytes.
std::optional<QByteArray> thumbnailLike(const QByteArray& old, const QImage& picture, std::size_t most);

/// The JPEG thumbnail of a block of Exif data (a TIFF structure, from its byte order mark on); empty for none.
std::string_view thumbnailIn(std::string_view block);

/// Whether the block has a thumbnail directory, as some cameras write one, that locates no picture data.
bool holdsThumbnailDirectoryWithoutPicture(std::string_view block);

/// Whether the block is a TIFF header and a first directory of no entries with none behind it, as ImageMagick writes
/// for a picture whose Exif data held no tags: all that readers find in it is that there is nothing.
bool holdsNoEntries(std::string_view block);

/// The block with the picture in place of the pixels of its thumbnail where that is uncompressed RGB or YCbCr, fitted
/// in and centred on black at that thumbnail's size and stored as it was; none where the block has no such thumbnail,
/// or it lies where other data does. The rest stays byte for byte.
std::optional<std::string> withUncompressedThumbnailOf(std::string block, const QImage& picture);

/// How large a new thumbnail may be, so that the block stays within `most` bytes.
std::size_t roomForThumbnail(std::string_view block, std::size_t most);

/// The block with `fresh` in place of its thumbnail, or with no thumbnail when there is none; as it is where the
/// thumbnail's directory locates no picture data. The rest stays byte for byte, so that offsets into it, as in maker
/// notes, stay valid; where another directory points into the old data, that stays too, and the new data goes behind
/// the block. The block grows only where nothing that its directories locate reaches beyond its end; else a thumbnail
/// that does not fit where the old one was is dropped. Without a thumbnail, its directory keeps all the rest that it
/// tells, where it lies whole in the block. No value that a tag holds changes: where it would, there is no new
/// thumbnail, and where even that would change one, the block stays as it was, with its old thumbnail.
std::string withThumbnail(std::string block, const std::optional<QByteArray>& fresh);
