/*
 * Puts hand-made RIFF chunks into WebP files, has the document load and save them, and checks that
 * what it does not understand survives or that the file is refused. riffChunks takes a file apart;
 * riffChunk and the insert functions build new bytes and keep the container's size field right.
 * ExifTool writes the metadata first, then a case changes the raw bytes, and only then does the
 * document see the file. Results are read back through libwebp and ExifTool rather than through
 * the document, so an error shared by its reader and writer would still show.
 */
#include <webp/decode.h>
#include <webp/mux.h>

#include <QColorSpace>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtEndian>
#include <memory>

#include "app/photo/encoders.h"
#include "app/photo/webp_chunks.h"
#include "base/files.h"
#include "photo_test.h"
#include "support/exiftool.h"

namespace {

using namespace std::string_literals;

/// A chunk of the file's RIFF container, and whether it stands behind the first chunk of the picture's data.
struct RiffChunk {
  // The type is the four-character code with its trailing blank, as in "XMP ". The data excludes
  // the padding byte.
  std::string type, data;
  // Also true for the first picture chunk itself, since riffChunks updates its flag before it
  // stores the chunk.
  bool behindPicture = false;

  // Compares the side as well as type and data, so a chunk that moved across the picture counts as
  // changed.
  bool operator==(const RiffChunk&) const = default;
};

void PrintTo(const RiffChunk& chunk, std::ostream* out) {
  *out << chunk.type << (chunk.behindPicture ? " behind" : " in front") << ", " << chunk.data.size() << " bytes";
}

// The blank in "VP8 " belongs to the code. "VP8X" is not listed because it is only a header:
// chunks between it and the pixels still count as in front.
bool isPictureChunk(const std::string& type) {
  return type == "VP8 " || type == "VP8L" || type == "ALPH" || type == "ANIM" || type == "ANMF";
}

std::vector<RiffChunk> riffChunks(const std::string& file) {
  std::vector<RiffChunk> chunks;
  bool behindPicture = false;
  // The first 12 bytes are "RIFF", the size and "WEBP". A rest of fewer than 8 bytes cannot hold a
  // chunk header and ends the walk.
  for (std::size_t at = 12; at + 8 <= file.size();) {
    const std::size_t size = qFromLittleEndian<quint32>(&file[at + 4]);
    const std::string type = file.substr(at, 4);
    behindPicture = behindPicture || isPictureChunk(type);
    // With a size that runs past the end, substr returns what is there, and the next step leaves
    // the loop.
    chunks.push_back({type, file.substr(at + 8, size), behindPicture});
    // Chunks start at even offsets, and the padding is not part of the stored size: 3 bytes of
    // data take 8 + 3 + 1 = 12.
    at += 8 + size + size % 2;
  }
  return chunks;
}

/// Those that neither the picture nor the metadata that the editor reads are made of.
std::vector<RiffChunk> othersChunks(const std::string& file) {
  std::vector<RiffChunk> others;
  for (RiffChunk& chunk : riffChunks(file)) {
    const bool known = isPictureChunk(chunk.type) || chunk.type == "VP8X" || chunk.type == "ICCP" ||
                       chunk.type == "EXIF" || chunk.type == "XMP ";
    // Moving is allowed because the loop runs over a temporary vector that nobody else reads.
    if (!known) others.push_back(std::move(chunk));
  }
  return others;
}

std::string riffChunk(const std::string& type, const std::string& data) {
  // The four zeros hold the place of the size. The s suffix matters: a plain literal would end at
  // its first zero and the chunk would come out too short.
  std::string chunk = type + "\0\0\0\0"s + data + (data.size() % 2 ? "\0"s : ""s);
  // The size goes in without the padding byte, at offset 4 behind the type.
  qToLittleEndian<quint32>(static_cast<quint32>(data.size()), &chunk[4]);
  return chunk;
}

// The offset must be the start of a chunk or the end of the file, or the chunks behind it can no
// longer be found. The RIFF size leaves out its own 8-byte header, hence the subtraction.
void insertRiffChunk(std::string& file, std::size_t at, const std::string& chunk) {
  file.insert(at, chunk);
  qToLittleEndian<quint32>(static_cast<quint32>(file.size() - 8), &file[4]);
}

/// In front of the picture's data, where only a file with an extended header may hold chunks.
void insertInFront(std::string& file, const std::string& chunk) {
  // Retraces the steps of riffChunks up to the first picture chunk. A second call lands behind the
  // chunk of the first, so the order of calls is the order in the file. Without a picture chunk
  // the new one goes to the end.
  std::size_t at = 12;
  for (const RiffChunk& found : riffChunks(file)) {
    if (isPictureChunk(found.type)) break;
    at += 8 + found.data.size() + found.data.size() % 2;
  }
  insertRiffChunk(file, at, chunk);
}

/// An extended header that announces nothing, for a 48 x 32 picture alone.
void extend(std::string& file) {
  // A fatal assertion needs a function that returns void, and it leaves only this function, not
  // the calling test.
  ASSERT_EQ(file.substr(12, 4), "VP8L");
  // One byte of flags and three reserved ones, then width and height, each less one in three
  // little-endian bytes: 0x2f is 47 for 48, and 0x1f is 31 for 32.
  insertRiffChunk(file, 12, riffChunk("VP8X", "\0\0\0\0"s + "\x2f\0\0"s + "\x1f\0\0"s));
}

/// Photoshop's image resources: a resolution of 300 dots an inch.
const std::string photoshop_resources =
    "8BIM\x03\xed\0\0\0\0\0\x10"s + "\x01\x2c\0\0\0\x01\0\x01"s + "\x01\x2c\0\0\0\x01\0\x01"s;

/// RIFF's texts, as libwebp's test pictures hold them behind the picture; one of an odd length, which is padded.
const std::string riff_texts[][2] = {{"IART", "Ann\0"s}, {"ICOP", "(c) Ann\0"s}, {"INAM", "Sea\0"s}, {"ICMT", "odd"s}};

struct WebpCase {
  std::string name;
  // Arguments with which ExifTool prepares the file before the change below. When there are none
  // and no profile is wanted, ExifTool does not touch it.
  QStringList tags;
  // Edits the raw bytes in place and must leave a file that libwebp's container reader accepts.
  std::function<void(std::string&)> change;
  bool profile = false;  ///< Whether the file holds a colour profile too.
};

// Lets GoogleTest show a failing case by its name.
void PrintTo(const WebpCase& webpCase, std::ostream* out) { *out << webpCase.name; }

class WebpStructureTest : public DocumentManagerTest, public testing::WithParamInterface<WebpCase> {};

const WebpCase webp_cases[] = {
    {"texts behind a picture alone",
     {},
     [](std::string& file) {
       // The size is read anew on each turn, so the texts line up at the end in the order of the
       // array.
       for (const auto& [type, text] : riff_texts) insertRiffChunk(file, file.size(), riffChunk(type, text));
     }},
    {"photoshop resources in front of a picture alone",
     {},
     [](std::string& file) {
       // Has to come first: insertInFront would otherwise put its chunk at offset 12 of a file
       // without an extended header.
       extend(file);
       insertInFront(file, riffChunk("PSAI", photoshop_resources));
       insertRiffChunk(file, file.size(), riffChunk("ICOP", "(c) Ann\0"s));
     }},
    {"chunks on both sides of metadata",
     {"-EXIF:Artist=Ann", "-XMP:Title=Sea"},
     [](std::string& file) {
       insertInFront(file, riffChunk("PSAI", photoshop_resources));
       insertInFront(file, riffChunk("prVt", "in front"));
       for (const auto& [type, text] : riff_texts) insertRiffChunk(file, file.size(), riffChunk(type, text));
     }},
    // Exif alone announces nothing until its chunk is in: the extended header must stay for it.
    {"texts behind Exif data",
     {"-EXIF:Artist=Ann"},
     [](std::string& file) {
       for (const auto& [type, text] : riff_texts) insertRiffChunk(file, file.size(), riffChunk(type, text));
     }},
    {"chunks beside a colour profile",
     {"-XMP:Title=Sea"},
     [](std::string& file) {
       insertInFront(file, riffChunk("PSAI", photoshop_resources));
       insertRiffChunk(file, file.size(), riffChunk("INAM", "Sea\0"s));
     },
     true},
};
// GoogleTest accepts only letters, digits and underscores here, so a case name may hold nothing
// else but blanks, and no two may be equal.
INSTANTIATE_TEST_SUITE_P(, WebpStructureTest, testing::ValuesIn(webp_cases), [](const auto& info) {
  std::string name = info.param.name;
  std::ranges::replace(name, ' ', '_');
  return name;
});

/// Whether libwebp's container reader takes the file, with the flags of its extended header matching its chunks.
bool muxAccepts(const std::string& file) {
  const WebPData data{reinterpret_cast<const std::uint8_t*>(file.data()), file.size()};
  // The 0 tells libwebp not to copy the bytes, so the string must outlive the mux object; here
  // both end with the call.
  const std::unique_ptr<WebPMux, decltype(&WebPMuxDelete)> mux(WebPMuxCreate(&data, 0), &WebPMuxDelete);
  return mux != nullptr;
}

/// As libwebp decodes it; a null image where it cannot.
QImage decodedByLibwebp(const std::string& file) {
  int width = 0, height = 0;
  // libwebp allocates the pixels, so they go back through WebPFree and not through delete.
  const std::unique_ptr<std::uint8_t, decltype(&WebPFree)> rgb(
      WebPDecodeRGB(reinterpret_cast<const std::uint8_t*>(file.data()), file.size(), &width, &height), &WebPFree);
  if (!rgb) return {};
  // The line length is given because libwebp packs its lines, while QImage would assume lines
  // aligned to 4 bytes. QImage only borrows this buffer, which is freed on return; copy() gives
  // the result pixels of its own.
  return QImage(rgb.get(), width, height, 3 * width, QImage::Format_RGB888).copy();
}

TEST_P(WebpStructureTest, KeepsTheChunksOfOtherProgramsOnTheirSideOfThePicture) {
  const WebpCase& webp = GetParam();
  std::string path = picture("chunks.webp");
  QByteArray profile = QColorSpace(QColorSpace::AdobeRgb).iccProfile();
  QStringList tags = webp.tags;
  // With "<=" ExifTool takes the tag's value from the named file, which suits binary data.
  if (webp.profile) tags << "-ICC_Profile<=" + QString::fromStdString(file("profile.icc", profile.toStdString()));
  if (!tags.isEmpty()) exiftool(path, tags);
  std::string bytes = bytesOf(path);
  webp.change(bytes);
  path = file("chunks.webp", bytes);
  // Checks the test's own input first, so that a badly built file is not blamed on the document.
  ASSERT_TRUE(muxAccepts(bytes));
  // Taken from the bytes in memory, because the save below writes to the same path.
  const std::vector<RiffChunk> others = othersChunks(bytes);
  // With the chunks that it does not know, in base64.
  const QStringList query{"-j",      "-b", "-u", "-G1", "-a", "-RIFF:all", "-EXIF:all", "-XMP:all", "-ICC_Profile:all",
                          "-Warning"};
  const QByteArray before = exiftool(path, query);
  // Makes sure that ExifTool lists unknown chunks at all; otherwise the comparison after the save
  // could pass without having looked at them.
  ASSERT_TRUE(before.contains("RIFF:Unknown_")) << before.data();

  ASSERT_TRUE(document_.loadImage(path)) << document_.lastError();
  ASSERT_TRUE(document_.saveResult(inverted(document_.image()))) << document_.lastError();
  const std::string saved = bytesOf(path);
  // Covers order, content and side of the picture at once.
  EXPECT_EQ(othersChunks(saved), others);
  EXPECT_EQ(exiftool(path, query).toStdString(), before.toStdString());
  EXPECT_TRUE(muxAccepts(saved));
  EXPECT_EQ(look(decodedByLibwebp(saved)), "CMYK");
  if (webp.profile) {
    // A plain truth check keeps the binary profile out of the failure message.
    EXPECT_TRUE(exiftool(path, {"-b", "-ICC_Profile"}) == profile);
  }
}

TEST_F(DocumentManagerTest, WritesAWebpFileLosslesslyWithItsExactPixels) {
  const std::string path = picture("detail.webp", detailedPicture());
  ASSERT_TRUE(document_.loadImage(path)) << document_.lastError();
  // The format that decodedByLibwebp returns, so that the images can be compared directly.
  const QImage result = inverted(document_.image()).convertToFormat(QImage::Format_RGB888);
  ASSERT_TRUE(document_.saveResult(result)) << document_.lastError();
  const std::string saved = bytesOf(path);
  // The lossless chunk directly behind the 12 bytes of the container header also shows that no
  // extended header was written.
  EXPECT_EQ(saved.substr(12, 4), "VP8L");
  EXPECT_TRUE(decodedByLibwebp(saved) == result);
}

TEST(WebpCheck, TellsWhatLibwebpDecodesWithoutDecodingIt) {
  const QImage picture = detailedPicture().convertToFormat(QImage::Format_RGB888);
  const QByteArray coded = encodeWebp(picture, {});
  const std::string encoded = coded.toStdString();
  ASSERT_EQ(encoded.substr(12, 4), "VP8L");
  std::string withText = encoded, inFront = encoded, changed = encoded, riffSize = encoded;
  insertRiffChunk(withText, withText.size(), riffChunk("ICMT", "odd"));
  // A chunk in front of the picture in a file without an extended header.
  insertRiffChunk(inFront, 12, riffChunk("ICMT", "odd"));
  // Flips a single bit in the middle of the file, leaving all sizes as they were.
  changed[encoded.size() / 2] ^= 0x10;
  qToLittleEndian<quint32>(static_cast<quint32>(encoded.size()), &riffSize[4]);  // 8 more than it holds
  // A valid file of the same dimensions, so it has to be told apart by its pixels alone.
  const std::string other = encodeWebp(inverted(picture).convertToFormat(QImage::Format_RGB888), {}).toStdString();
  const struct {
    const char* name;
    std::string file;
    bool decodesAsEncoded;  ///< As libwebp's decoder reads it.
  } cases[] = {
      {"as written", encoded, true},
      {"with a text behind the picture", withText, true},
      {"with a text in front of it, without an extended header", inFront, false},
      {"without its last part", encoded.substr(0, encoded.size() / 2), false},
      {"with a byte changed", changed, false},
      {"with a RIFF size past its end", riffSize, false},
      {"of another picture", other, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Checks the table against the real decoder before webpHoldsPicture is measured by it. A file
    // that fails to decode gives a null image, which differs from the picture.
    ASSERT_EQ(decodedByLibwebp(c.file) == picture, c.decodesAsEncoded);
    EXPECT_EQ(webpHoldsPicture(c.file, encoded, picture.width(), picture.height()), c.decodesAsEncoded);
  }
  // The bytes are right and only the expected width is off by one.
  EXPECT_FALSE(webpHoldsPicture(encoded, encoded, picture.width() - 1, picture.height()));
}

TEST_F(DocumentManagerTest, RefusesAtLoadAWebpFileWithTwoChunksOfOneKindOfMetadata) {
  // ExifTool reads both of two XMP packets, and libwebp's container reader refuses such a file.
  const std::string profile = QColorSpace(QColorSpace::AdobeRgb).iccProfile().toStdString();
  const QStringList tags{"-XMP:Title=Sea", "-EXIF:Artist=Ann",
                         "-ICC_Profile<=" + QString::fromStdString(file("profile.icc", profile))};
  for (const auto& [type, what] :
       {std::pair("XMP ", "XMP packets"), {"EXIF", "Exif blocks"}, {"ICCP", "colour profiles"}}) {
    SCOPED_TRACE(type);
    std::string path = picture("twice.webp");
    exiftool(path, tags);
    std::string bytes = bytesOf(path);
    const std::vector<RiffChunk> chunks = riffChunks(bytes);
    // Points into the parsed copy, so it stays valid while the bytes are changed below.
    const auto chunk = std::ranges::find(chunks, std::string(type), &RiffChunk::type);
    ASSERT_NE(chunk, chunks.end());
    insertRiffChunk(bytes, bytes.find(type), riffChunk(type, chunk->data));
    path = file("twice.webp", bytes);
    ASSERT_FALSE(muxAccepts(bytes));
    // Loading itself still succeeds; the reason for the refusal is what expectRefusal looks for.
    ASSERT_TRUE(document_.loadImage(path)) << document_.lastError();
    expectRefusal(path, "The file holds several "s + what + ", where WebP allows one");
  }
}

TEST_F(DocumentManagerTest, RefusesAtLoadToLoseTheChunksOfAWebpFileNamedForAnotherFormat) {
  for (const char* name : {"chunks.png", "chunks.jpg"}) {
    SCOPED_TRACE(name);
    // The content is WebP both times; only the name it is stored under differs.
    std::string bytes = bytesOf(picture("chunks.webp"));
    insertRiffChunk(bytes, bytes.size(), riffChunk("IART", "Ann\0"s));
    const std::string path = file(name, bytes);
    ASSERT_TRUE(document_.loadImage(path)) << document_.lastError();
    expectRefusal(path, "the photograph's “IART” chunk would be lost");
  }
}

}  // namespace
