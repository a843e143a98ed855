// Pictures of both windows for a look by eye: set ORVALEN_SCREENSHOT_DIR to a folder.
#include "ref_windows.h"
#include "support/test_access.h"
#include "toolkit/application.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <cstdlib>

namespace {
struct Screenshots : RefWindows {};
} // namespace

TEST_F(Screenshots, ReferenceAndPictureWindows) {
    const char* dir = std::getenv("ORVALEN_SCREENSHOT_DIR");
    if (!dir || !*dir)
        GTEST_SKIP() << "ORVALEN_SCREENSHOT_DIR not set";
    const std::pair<const char*, const char*> shots[] = {
        {"Д9Б", "d9b"}, {"КС191Ж", "ks191zh"}, {"Д814А1", "d814a1"}, {"нет такого", "none"}};
    for (const auto& [query, name] : shots) {
        Main().Edit1->SetText(A(query));
        for (int i = 0; i < 5; ++i)
            Application->ProcessMessages();
        // Grabbing paints the window, which looks the text up again.
        QPixmap ref = TestAccess::Widget(Main())->grab();
        QPixmap pics = TestAccess::Widget(Pictures())->grab();
        const QString base = QString::fromUtf8(dir) + "/refbook_" + name;
        EXPECT_TRUE(ref.save(base + "_main.png"));
        EXPECT_TRUE(pics.save(base + "_images.png"));
    }
}
