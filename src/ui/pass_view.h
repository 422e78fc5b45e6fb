#pragma once
// The report of the Pass tab for one scope (a file, or all files of the
// load): a captioned frame per group, side by side as on the Realtime tab,
// and in each a row per item: its name, its value and what lies behind it,
// shortened to the room there is and whole in the tool tip. A count that
// concerns records is a link; a click on it reports its group and item. Where
// what lies behind an item names a few and counts the rest ("and 52 more"),
// the count is a link that opens the whole list.
#include <QString>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "state/pass_quality_report.h"

class QDialog;
class QHBoxLayout;
class QLabel;

namespace vantrel::ui {

class PassQualityView : public QWidget {
 public:
  explicit PassQualityView(QWidget* parent = nullptr);

  // The groups of scope, or the note alone when scope is null.
  void Show(const QualityScope* scope, const std::string& note);

  // A link was clicked: group and item of the scope shown.
  std::function<void(int group, int item)> itemClicked;
  // An entry of a whole list was chosen: the record it concerns.
  std::function<void(int record)> recordChosen;

  // Opens the whole list of an item (its "and N more"); the list shown
  // before, if any, gives way.
  void ShowWholeList(const QualityItem& item);
  QDialog* wholeList() const { return wholeList_; }

 private:
  QHBoxLayout* groups_ = nullptr;
  QLabel* note_ = nullptr;
  std::vector<QWidget*> frames_;
  QDialog* wholeList_ = nullptr;
};

}  // namespace vantrel::ui
