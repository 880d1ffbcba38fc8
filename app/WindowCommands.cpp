/*
 * Registers the main window's menu and key commands and implements them: saving or copying the
 * picture, copying the current table, the about box and quit. CurrentTable and SavePicture are
 * public, so other callers can use them without the menu. Copy Table stays disabled until
 * EnableCopyTable turns it on.
 */
#include "WindowCommands.h"

#include <optional>
#include <string_view>
#include <vector>

#include "AboutText.h"
#include "platform/forms/Application.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/components/Exception.h"
#include "platform/forms/Form.h"
#include "files/OutputFile.h"
#include "platform/pictures/PictureFormat.h"
#include "platform/pictures/Pictures.h"
#include "platform/system/RegionalSettings.h"
#include "model/ShoreModel.h"
#include "table/TableFormat.h"
#include "cli/Version.h"

namespace vantrel::app {
namespace {

void savePictureAs(platform::TForm& form) {
    const auto path =
        platform::AskFileToWrite(form.Window(), "Save Picture As", "PNG picture (*.png);;SVG picture (*.svg)");
    // A cancelled dialog returns no path, and nothing is written.
    if (!path) return;
    // The picture is the window as the user sees it again: active once more,
    // with what the dialog covered painted.
    platform::Application->ProcessMessages();
    // A failure is shown as a warning over the window instead of escaping to the application's
    // exception handler.
    if (const Result<void> saved = SavePicture(form, *path); !saved)
        platform::ShowWarning(form.Window(), platform::Application->Title(), saved.error());
}

void copyPicture(platform::TForm& form) { platform::SetClipboard({{"image/png", platform::PictureAsPng(form)}}); }

void copyTable() {
    const CopiedTable table = CurrentTable();
    // Both formats go on the clipboard at once, so a receiver that takes CSV gets CSV and one that
    // takes text gets the tab-separated rows.
    platform::SetClipboard({{"text/csv", table.csv}, {"text/plain", table.tabs}});
}

void about(platform::TForm& form) {
    platform::ShowAboutBox(form.Window(), {"About Vantrel",
                                           {cli::VersionLine("vantrel"), generated::Description,
                                            "Copyright (c) 2026 The Vantrel developers"},
                                           generated::Licence});
}

}  // namespace

CopiedTable CurrentTable() {
    const TCoastline& coast = ShoreModel;
    // Height and direction are truncated to whole numbers, and those same integers both drive the
    // computation and fill the table. For example, a direction of 12.7 is computed and printed as
    // 12.
    const int wave = static_cast<int>(ShoreModel.SeaWaveHeight), wind = static_cast<int>(ShoreModel.WindDirectionDeg);
    TWaveResponse response;
    ComputeWaveResponse(coast, {static_cast<double>(wave), static_cast<double>(wind)}, response);
    const auto written = [&](table::Format format) {
        table::TableFormatter formatter(format, platform::DecimalSeparator());
        // The buffer holds the header room plus the room for one update of this coast's segment
        // count. WriteHeader and WriteUpdate each return the end of what they wrote, which bounds
        // the returned string.
        std::vector<char> text(formatter.Room() + formatter.UpdateRoom(coast.SegmentCount()));
        char* end = formatter.WriteHeader(text.data());
        end = formatter.WriteUpdate(end, wave, wind, coast, response);
        return std::string(text.data(), end);
    };
    return {written(table::Format::Csv), written(table::Format::Tabs)};
}

Result<void> SavePicture(platform::TForm& form, const std::string& path) {
    const std::optional<platform::PictureFormat> format = platform::PictureFormatOfName(path);
    // The extension is checked before any rendering, so a wrong name costs no grab.
    if (!format) return Unexpected(files::CannotWrite(path, "the name must end in .png or .svg"));
    std::string bytes;
    try {
        // A rendering failure arrives as the framework's Exception and becomes the same
        // cannot-write line as other failures.
        bytes = *format == platform::PictureFormat::Png ? platform::PictureAsPng(form) : platform::PictureAsSvg(form);
    } catch (const platform::Exception& e) {
        return Unexpected(files::CannotWrite(path, e.what()));
    }
    // Open, Write, Finish and then CommitAll: each step's failure is returned at once, and only
    // the commit comes last.
    files::OutputFile file(path);
    if (Result<void> opened = file.Open(); !opened) return opened;
    file.Write(bytes);
    if (Result<void> finished = file.Finish(); !finished) return finished;
    return files::CommitAll({&file});
}

void EnableCopyTable(platform::TForm& form, const WindowCommands& ids) {
    form.Commands().SetEnabled(ids.copyTable, true);
}

WindowCommands AddWindowCommands(platform::TForm& form) {
    platform::FormCommands& commands = form.Commands();
    WindowCommands ids;
    // The lambdas capture the form by reference, so the commands must not be run after the form is
    // gone.
    ids.savePicture = commands.Add("Save Picture As...", "Ctrl+S", [&form] { savePictureAs(form); });
    ids.copyPicture = commands.Add("Copy Picture", "", [&form] { copyPicture(form); });
    ids.copyTable = commands.Add("Copy Table", "Ctrl+C", [] { copyTable(); });
    ids.about = commands.Add("About Vantrel", "F1", [&form] { about(form); });
    ids.quit = commands.Add("Quit", "Ctrl+Q", [&form] { form.Close(); });
    // Stays disabled until a slider handler calls EnableCopyTable.
    commands.SetEnabled(ids.copyTable, false);
    return ids;
}

}  // namespace vantrel::app
