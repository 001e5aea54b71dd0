#pragma once
// The description popup: a scrollable paragraph or list of texts.
#include <optional>
#include <string>
#include <vector>

#include "framework/alert_dialog.h"

enum class MyPopDescListingMode : int { None = 0, Number = 1, Dash = 2, Dot = 3 };

class MyPopDescDialog : public MyAlertDialog {
 public:
  using ListingMode = MyPopDescListingMode;

  using MyAlertDialog::show;
  // Items one a line, each with the mode's prefix; no list gives the empty text.
  bool show(const std::optional<std::vector<std::string>>& strList, ListingMode aMode);
  bool show(const std::string& msg);
  void adjustContentHeight() override;

  static std::string buildListText(const std::optional<std::vector<std::string>>& strList, ListingMode aMode);
};
