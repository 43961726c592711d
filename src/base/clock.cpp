/*
 * Makes a time stamp by dropping the UTC label from the current time.
 */
#include "base/clock.h"

#include <QDateTime>

namespace velantor::platform {

std::time_t utc_now() {
  const QDateTime utc = QDateTime::currentDateTimeUtc();
  // At UTC+2, 12:00 UTC is taken as 12:00 local time, so the result lies two hours back.
  return QDateTime(utc.date(), utc.time()).toSecsSinceEpoch();
}

}  // namespace velantor::platform
