#include "app/photo/jpeg_damage.h"

// clang-format off
#include <cstdio>  // jpeglib.h needs FILE and size_t first.
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include <algorithm>
#include <csetjmp>
#include <iterator>

namespace {

/// The warnings of libjpeg that tell of damage to the picture: it then makes up the blocks that it could not decode.
/// Those that are not listed tell of headers and leave the pixels as the file holds them: an unknown JFIF revision or
/// Adobe transform code (the decoder takes the usual one), a bad ICC segment (the colour profile, which the file's
/// metadata checks), SOS parameters that a sequential picture does not use (it ignores them).
constexpr int damaging_warnings[] = {
    JWRN_JPEG_EOF,       // the file ends before the picture does
    JWRN_HIT_MARKER,     // a scan ends before its blocks do
    JWRN_HUFF_BAD_CODE,  // the coded data is corrupt, in either coding
    JWRN_ARITH_BAD_CODE,
    JWRN_MUST_RESYNC,        // a restart marker is missing or out of order: blocks are skipped or repeated
    JWRN_BOGUS_PROGRESSION,  // a scan refines coefficients that no scan before it gave
    // Bytes that no marker stands for: among the headers they touch no pixel, but within or after a scan the decoder
    // finished its blocks before the data that the encoder wrote for them ended, so that it read other bits than
    // were written.
    JWRN_EXTRANEOUS_DATA,
};

bool isDamage(int code) { return std::ranges::find(damaging_warnings, code) != std::end(damaging_warnings); }

struct Check {
  jpeg_error_mgr manager;  // First, so that libjpeg's pointer to it is one to the whole.
  std::jmp_buf stop;
  bool inHeaders = true;
  char damage[JMSG_LENGTH_MAX] = {};
  const unsigned char* file = nullptr;
  std::vector<std::size_t>* passedOver = nullptr;  ///< Where it is set, what is passed over is noted, not stopped at.
};

Check& checkOf(j_common_ptr info) { return *reinterpret_cast<Check*>(info->err); }

/// Errors are damage too: libjpeg gives up on the picture.
[[noreturn]] void stopOnError(j_common_ptr info) {
  Check& check = checkOf(info);
  info->err->format_message(info, check.damage);
  std::longjmp(check.stop, 1);
}

/// Levels of 0 and more are traces; -1 is a warning.
void stopOnDamage(j_common_ptr info, int level) {
  Check& check = checkOf(info);
  const int code = info->err->msg_code;
  if (check.passedOver) {
    // libjpeg has taken in the bytes up to the marker, but not the marker.
    if (level < 0 && code == JWRN_EXTRANEOUS_DATA && !check.inHeaders)
      check.passedOver->push_back(
          static_cast<std::size_t>(reinterpret_cast<j_decompress_ptr>(info)->src->next_input_byte - check.file));
    return;
  }
  if (level >= 0 || !isDamage(code) || (code == JWRN_EXTRANEOUS_DATA && check.inHeaders)) return;
  info->err->format_message(info, check.damage);
  std::longjmp(check.stop, 1);
}

/// Nothing in it needs to be destroyed when libjpeg jumps out of it.
void decodeSmall(jpeg_decompress_struct& info, Check& check, std::string_view file) {
  if (setjmp(check.stop)) return;
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(file.data()), static_cast<unsigned long>(file.size()));
  jpeg_read_header(&info, TRUE);
  check.inHeaders = false;
  info.scale_num = 1;
  info.scale_denom = 8;
  info.dct_method = JDCT_IFAST;
  info.do_fancy_upsampling = FALSE;
  jpeg_start_decompress(&info);
  JSAMPARRAY row = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                             info.output_width * info.output_components, 1);
  while (info.output_scanline < info.output_height) jpeg_read_scanlines(&info, row, 1);
  jpeg_finish_decompress(&info);
}

/// What `check` found.
Check& decodeSmall(Check& check, std::string_view file) {
  jpeg_decompress_struct info{};
  info.err = jpeg_std_error(&check.manager);
  check.manager.error_exit = stopOnError;
  check.manager.emit_message = stopOnDamage;
  check.file = reinterpret_cast<const unsigned char*>(file.data());
  decodeSmall(info, check, file);
  jpeg_destroy_decompress(&info);
  return check;
}

}  // namespace

std::string jpegDamage(std::string_view file) {
  Check check;
  return decodeSmall(check, file).damage;
}

std::vector<std::size_t> jpegPassedOver(std::string_view file) {
  std::vector<std::size_t> places;
  Check check;
  check.passedOver = &places;
  decodeSmall(check, file);
  return places;
}

bool isJpegDamageMessage(std::string_view message) {
  jpeg_error_mgr manager{};
  jpeg_std_error(&manager);
  // The words of the format in their order, at the start of the message, around the numbers that it puts in, such as
  // "%u" and "%02x".
  const auto matches = [&](std::string_view format) {
    constexpr auto none = std::string_view::npos;
    std::size_t at = 0;
    for (bool first = true;; first = false) {
      const std::size_t number = format.find('%');
      const std::string_view words = format.substr(0, number);
      at = first ? (message.starts_with(words) ? 0 : none) : message.find(words, at);
      if (at == none) return false;
      at += words.size();
      const std::size_t letter = number == none ? none : format.find_first_not_of("0123456789", number + 1);
      if (letter == none) return true;
      format = format.substr(letter + 1);
    }
  };
  return std::ranges::any_of(damaging_warnings, [&](int code) { return matches(manager.jpeg_message_table[code]); });
}
