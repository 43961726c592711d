/*
 * Derives the LUT key from text anew on each call, treating a variable that is set but empty like
 * an unset one.
 */
#include "profiles/lut_key.h"

#include <QByteArray>
#include <QtGlobal>

#include "profiles/secret_box.h"

namespace velantor {

LutKey lut_key() {
  constexpr const char* bundled_library_key = "velantor bundled film library";
  const QByteArray setting = qgetenv("VELANTOR_LUT_KEY");
  return secret_box::derive_key(setting.isEmpty() ? bundled_library_key : setting.toStdString());
}

}  // namespace velantor
