// Pictures of the main window for looking at, written only when ORVALEN_SCREENSHOT_DIR is set.
#include "main_window_fixture.h"
#include "support/test_access.h"

#include <QApplication>
#include <QPixmap>
#include <QWidget>
#include <cstdlib>
#include <filesystem>

namespace {
class MainWindowScreenshot : public MainWindowTest {
protected:
    // The fixture's SetUp runs first; with no output folder set, the test is skipped before
    // anything else. The data folder is replaced by a recursive copy of the sample data, and Start
    // comes after the copy so the window loads that stock.
    void SetUp() override {
        MainWindowTest::SetUp();
        const char* out = std::getenv("ORVALEN_SCREENSHOT_DIR");
        if (!out)
            GTEST_SKIP() << "ORVALEN_SCREENSHOT_DIR not set";
        outDir = out;
        std::filesystem::remove_all(dir.File("data"));
        std::filesystem::copy(SAMPLE_DATA_DIR, dir.File("data"),
                              std::filesystem::copy_options::recursive);
        Start();
    }
    void Save(const std::string& name) {
        // Five passes of the event loop let pending layout and paint events run before the window
        // is grabbed.
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        // The window is painted into a pixmap and saved under outDir, its format following the
        // extension of name.
        TestAccess::Widget(base())->grab().save(QString::fromStdString(outDir + "/" + name));
    }
    std::string outDir;
};
} // namespace

TEST_F(MainWindowScreenshot, EditTabAfterTypingACapacitor) {
    base().pagecontrol->SetActivePageIndex(1);
    base().name->SetText(A("4,7мкф"));
    uint16_t key = 'F';
    base().nameKeyUp(base().name, key, {});
    Save("edit-tab.png");
}

TEST_F(MainWindowScreenshot, SearchTabAfterStart) {
    Save("search-tab.png");
}
