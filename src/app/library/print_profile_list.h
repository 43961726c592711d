#pragma once

#include <string>
#include <vector>

#include "base/profile_record.h"

/// One choice of the print tool, with the flags that it sets in the edit.
struct PrintProfileItem {
  std::string id;
  std::string caption;
  std::string localPath;  ///< Empty for a print without a file.
  bool normalize = true;
  bool compensatePaper = true;
  bool cineonPrintSpace = false;
  bool allowTargetWhite = false;
};

/// The built-in print spaces, followed by the prints of the library.
class PrintProfileList : public std::vector<PrintProfileItem> {
 public:
  /// Holds the built-in ones.
  PrintProfileList();

  void add(const velantor::platform::ProfileRecord& print);
};
