#pragma once

#include <QString>
#include <functional>

class QGridLayout;
class QWidget;

namespace settings {

// The survey form's web address, set when the program is built (CMake's MIREVANE_SURVEY_URL); empty when
// none was given.
QString survey_url();

// Fills `grid` (two equal columns, row 0 taken by the notice) with the about tab: the version and what the
// program does, the survey button, and the change history. `open_survey` opens the form in the browser;
// with no address the button is shown disabled.
void build_about_content(QWidget* parent, QGridLayout* grid, const QString& url,
                         const std::function<void()>& open_survey);

}  // namespace settings
