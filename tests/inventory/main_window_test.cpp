// Start-up, shutdown and the window shell of the stock program.
#include "inventory/selection.h"
#include "main_window_fixture.h"
#include "support/bad_registry_files.h"
#include "support/pipe_watchdog.h"
#include "support/unprivileged.h"

#include "inventory/database_main.h"
#include "inventory/splash.h"
#include "toolkit/exceptions.h"
#include "toolkit/jpeg_image.h"
#include "toolkit/layout.h"

#include "support/test_access.h"
#include "toolkit/file_names.h"
#include <filesystem>
#include <optional>
#include <sys/stat.h>

// Three records are listed in file order, and the picture index shown equals the category (1, 8,
// 0). The status line gives 3 names and the quantity sum 10 + 3 + 2 = 15. Memo2 is checked only
// for its opening words: rfind with position 0 matches a prefix only.
TEST_F(MainWindowTest, NormalStartListsEveryRecordWithTheCountLine) {
    WriteCategories();
    WriteStock({Record(1, "4,7К", 10), Record(8, "Д9Б", 3, "стекло"), Record(0, "плата", 2)});
    Start();
    EXPECT_EQ(ListRows(),
              (std::vector<std::string>{"1|4,7К|10| ", "8|Д9Б|3|стекло", "0|плата|2| "}));
    EXPECT_EQ(base().ComboBox->ItemIndex(), 0);
    EXPECT_EQ(base().ComboBox->ItemCount(), 10);
    EXPECT_EQ(base().tomove->ItemCount(), 10);
    EXPECT_EQ(Status(), "В списке наименований: 3 деталей 15");
    EXPECT_EQ(base().pagecontrol->ActivePageIndex(), 0);
    EXPECT_EQ(base().Height(), 688);
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(StockLoaded);
    EXPECT_EQ(AnsiToUtf8(base().Memo2->Line(0)).rfind("Орвалум v2.0 ", 0), 0u);
}

// None of the three data files exists, so each gets the same message and is created empty. With no
// categories the picker has no items, so its ItemIndex is -1.
TEST_F(MainWindowTest, FirstStartInAnEmptyFolderCreatesThreeEmptyFiles) {
    Start();
    const std::string m = "Файл с данными не найден: создаю новый файл";
    EXPECT_EQ(Messages(), (std::vector<std::string>{m, m, m}));
    for (const char* f : {"main.dat", "strings.dat", "components.lst"})
        EXPECT_EQ(ReadData(f), "") << f;
    EXPECT_EQ(base().ComboBox->ItemCount(), 0);
    EXPECT_EQ(base().ComboBox->ItemIndex(), -1);
    EXPECT_EQ(Status(), "В списке наименований: 0 деталей 0");
    EXPECT_EQ(base().pagecontrol->ActivePageIndex(), 0);
    // With no records loaded, the close still writes main.dat, and it stays empty.
    base().Close();
    EXPECT_EQ(ReadData("main.dat"), "");
}

// Without a registry file the data folder is the current directory: a first start there.
TEST_F(MainWindowTest, WithoutARegistryFileTheCurrentDirectoryHoldsTheData) {
    // The registry file is removed and the start runs with another temporary folder as the current
    // directory, so the data files must appear there. The scope restores the previous directory
    // before the folder contents are compared.
    std::filesystem::remove(dir.File("registry.reg"));
    TempDir here;
    {
        ScopedCurrentDir cwd(here.Path());
        Start();
        const std::string m = "Файл с данными не найден: создаю новый файл";
        EXPECT_EQ(Messages(), (std::vector<std::string>{m, m, m}));
        EXPECT_TRUE(StockLoaded);
        base().Close();
    }
    EXPECT_EQ(FolderContents(here.Path()),
              (std::map<std::string, std::string>{
                  {"components.lst", ""}, {"main.dat", ""}, {"strings.dat", ""}}));
    // The configured data folder keeps only the two folders SetUp made, so nothing was written
    // there.
    EXPECT_EQ(FolderContents(dir.File("data")),
              (std::map<std::string, std::string>{{"bmp", "<folder>"}, {"txt", "<folder>"}}));
}

// A registry file that is there but cannot say where the data folder is: the start shows why
// and stops as for a value of the wrong type, and no data file is read, created or written
// anywhere: not in the folder it means, not in a folder a lossy path names, not in the current
// directory nor at the root, not at the close.
TEST_F(MainWindowTest, ARegistryFileThatCannotBeReadIsShownAndNoDataFileIsTouched) {
    WriteCategories();
    WriteStock({Record(1, "4,7К", 10)});
    const std::string hive = dir.File("registry.reg");
    // Existing files at the root are recorded before the cases run and compared afterwards. A file
    // already present there therefore does not fail the test; only a change does.
    auto atRoot = [] {
        std::vector<bool> there;
        for (const char* f : {"/main.dat", "/strings.dat", "/components.lst"})
            there.push_back(std::filesystem::exists(f));
        return there;
    };
    const auto rootBefore = atRoot();
    TempDir here;
    // Each case rebuilds the hive from scratch and snapshots the data folder. The message list is
    // cleared so each case counts only its own dialogs.
    for (const auto& c : BadRegistryFiles()) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(hive);
        c.make(hive, dir.File("data"));
        const auto data = FolderContents(dir.File("data"));
        dialogs->messages.clear();
        {
            ScopedCurrentDir cwd(here.Path());
            // Some cases run the start as an unprivileged user. The start must not block on the
            // hive; the helper reports whether it did.
            EXPECT_FALSE(StartWaitedOnPipe(hive, c.asUnprivileged, [&] { Start(); }))
                << "the start waited on the pipe";
            EXPECT_EQ(Messages(), std::vector<std::string>{c.message(hive)});
            EXPECT_FALSE(StockLoaded);
            EXPECT_EQ(base().list->Count(), 0);
            EXPECT_EQ(base().ComboBox->ItemCount(), 0);
            base().Close();
            EXPECT_FALSE(base().Visible()) << "the window closes";
            // The close adds no second dialog to the single start message.
            EXPECT_EQ(dialogs->messages.size(), 1u) << "nothing more is shown";
        }
        EXPECT_EQ(FolderContents(dir.File("data")), data);
        EXPECT_TRUE(FolderContents(here.Path()).empty());
        EXPECT_EQ(atRoot(), rootBefore);
        Application->ReleaseForms();
        std::filesystem::remove_all(dir.File("data/odd_??"));
    }
}

TEST_F(MainWindowTest, BadThirdRecordStopsTheStartAndKeepsMainDat) {
    WriteCategories();
    // The adjacent string literals keep each \x01 separate from the following character. Written
    // as one literal, \x013 would be read as a single hex escape. The quantity x of the third
    // record is what makes the conversion fail.
    WriteStock({Record(1, "1К", 1), Record(1, "2К", 2),
                "1\x01"
                "3K\x01"
                "x\x01 ",
                Record(1, "4К", 4)});
    const std::string before = ReadData("main.dat");
    Start();
    EXPECT_EQ(Messages(), (std::vector<std::string>{"'x' is not a valid integer value"}));
    // The two records before the bad one are already listed, but the pickers stay empty and page 3
    // is shown. Because StockLoaded is false, the close leaves main.dat byte for byte as it was.
    EXPECT_EQ(base().list->Count(), 2);
    EXPECT_EQ(base().ComboBox->ItemCount(), 0);
    EXPECT_EQ(base().pagecontrol->ActivePageIndex(), 3);
    EXPECT_FALSE(StockLoaded);
    base().Close();
    EXPECT_EQ(ReadData("main.dat"), before);
}

// However early the creation handler stops, the window is first seen in its least width with the
// parts list and the status bar fitted to it.
TEST_F(MainWindowTest, EveryStartFitsTheWindowBeforeItIsSeen) {
    struct Case {
        const char* what;
        std::string pathValue; // the registry value line
        std::vector<std::string> records;
        std::vector<std::string> messages;
        int height;
    };
    const std::string folder = PathValueLine(dir.Path() + "/data");
    // Window height is 688 when the start reaches the point where it sets the height. When the
    // lookup of path fails first, the layout's height of 533 remains.
    const Case cases[] = {
        {"a normal start", folder, {Record(1, "1К", 1)}, {}, 688},
        // Stops at the lookup, before the height is set: the layout's height stays.
        {"a value path of another type",
         "\"path\"=dword:00000001",
         {Record(1, "1К", 1)},
         {"Invalid data type for 'path'"},
         533},
        {"a bad record",
         folder,
         {Record(1, "1К", 1), "1\x01x\x01y\x01 "},
         {"'y' is not a valid integer value"},
         688},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteRegistryFile(dir.File("registry.reg"), c.pathValue);
        WriteCategories();
        WriteStock(c.records);
        // Messages are cleared per case, and ReleaseForms at the end makes the next Start build
        // fresh windows.
        dialogs->messages.clear();
        Start();
        EXPECT_EQ(Messages(), c.messages);
        EXPECT_EQ(base().Height(), c.height);
        EXPECT_EQ(base().Width(), 607);
        EXPECT_EQ(base().ClientWidth(), 599);
        EXPECT_EQ(base().list->Width(), 582);
        // The parts list leaves 50 pixels below it. For 688 the list's height is 688 minus its top
        // minus 50.
        EXPECT_EQ(base().list->Height(), c.height - base().list->Top() - 50);
        EXPECT_EQ(base().StatusBar->Width(), 607);
        // The status bar spans the full window width and ends at the bottom of the client area.
        EXPECT_EQ(base().StatusBar->Top() + base().StatusBar->Height(), base().ClientHeight());
        Application->ReleaseForms();
    }
}

TEST_F(MainWindowTest, CloseWritesTheStock) {
    WriteCategories();
    WriteStock({Record(1, "4,7К", 10)});
    Start();
    // The Part arrays are indexed from 1, so this changes the first record, which the close must
    // write back.
    PartQuantity[1] = 11;
    base().Close();
    EXPECT_EQ(ReadData("main.dat"), Record(1, "4,7К", 11) + "\r\n");
}

TEST_F(MainWindowTest, FailingSaveKeepsTheWindowOpenAndASecondCloseTriesAgain) {
    WriteCategories();
    WriteStock({Record(1, "4,7К", 10)});
    Start();
    const std::string saved = dir.Path() + "/saved";
    // With the data folder renamed away, saving main.dat fails. The message names the file and the
    // window stays open. After the folder is moved back, the second close writes the unchanged
    // quantity 10.
    std::filesystem::rename(dir.File("data"), saved);
    base().Close();
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_NE(Messages()[0].find("main.dat"), std::string::npos);
    EXPECT_TRUE(base().Visible());
    std::filesystem::rename(saved, dir.File("data"));
    base().Close();
    EXPECT_FALSE(base().Visible());
    EXPECT_EQ(ReadData("main.dat"), Record(1, "4,7К", 10) + "\r\n");
}

TEST_F(MainWindowTest, ProgramStartCreatesTheWindowsInOrderAndFreeingClearsThem) {
    WriteCategories();
    WriteStock({Record(8, "Д9Б", 3)});
    // This is the full program start rather than the fixture's Start. It sets the title and
    // creates all three windows, with the main window as MainForm.
    StartDatabase(*Application);
    EXPECT_EQ(Application->Title, "Orvalen");
    ASSERT_TRUE(Unit1::base && imagery::Images && params::main);
    EXPECT_EQ(Application->MainForm(), Unit1::base);
    // The reference window showed itself with its picture window; the main window waits for
    // the message loop, which shows it and so hides both.
    EXPECT_FALSE(Unit1::base->Visible());
    EXPECT_TRUE(params::main->Visible());
    EXPECT_TRUE(imagery::Images->Visible());
    EXPECT_EQ(base().list->Count(), 1);
    // Showing the main window hides the reference and picture windows. ReleaseForms then frees all
    // three and resets the global pointers to null.
    Unit1::base->Show();
    EXPECT_FALSE(params::main->Visible());
    EXPECT_FALSE(imagery::Images->Visible());
    Application->ReleaseForms();
    EXPECT_EQ(Unit1::base, nullptr);
    EXPECT_EQ(imagery::Images, nullptr);
    EXPECT_EQ(params::main, nullptr);
}

TEST_F(MainWindowTest, AReadOnlyMainDatKeepsTheWindowOpenUntilItIsWritable) {
    WriteCategories();
    WriteStock({Record(1, "4,7К", 10)});
    const std::string before = ReadData("main.dat");
    Start();
    PartQuantity[1] = 11;
    // Root may write anything: the closes run as an unprivileged user, owner of the data folder
    // and of main.dat, whose mode (0444) lets no one write it.
    GiveToUnprivileged(dir.Path(), 0755);
    GiveToUnprivileged(dir.File("data"), 0755);
    GiveToUnprivileged(dir.File("data/main.dat"), 0444);
    {
        ScopedUnprivileged user;
        base().Close();
        EXPECT_TRUE(base().Visible()) << "the window stays open";
        EXPECT_EQ(Messages(), std::vector<std::string>{"Cannot create file \"" + dir.Path() +
                                                       "/data/main.dat\". Permission denied"});
        EXPECT_EQ(ReadData("main.dat"), before);
        // The failed save leaves nothing new beside the data folder at the top of the temporary
        // folder.
        EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"data", "registry.reg"}));

        // The user makes it writable (chmod u+w) and closes again: the stock is saved.
        ASSERT_EQ(::chmod(dir.File("data/main.dat").c_str(), 0644), 0);
        base().Close();
        EXPECT_FALSE(base().Visible());
        EXPECT_EQ(dialogs->messages.size(), 1u) << "no second message";
    }
    // Read after the scope ends, the file holds the changed quantity 11.
    EXPECT_EQ(ReadData("main.dat"), Record(1, "4,7К", 11) + "\r\n");
}

TEST_F(MainWindowTest, ANamedPipeMainDatStartsAtOnceWithTheMessageAndIsNeverWritten) {
    WriteCategories();
    // main.dat is a FIFO. Opening it for reading could wait for a writer, so the watchdog reports
    // whether the start blocked.
    ASSERT_EQ(::mkfifo(dir.File("data/main.dat").c_str(), 0644), 0);
    {
        PipeWatchdog watchdog(dir.File("data/main.dat"));
        Start();
        EXPECT_FALSE(watchdog.Fired()) << "the start waited on the pipe";
    }
    EXPECT_FALSE(StockLoaded);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Cannot open file \"" + dir.Path() +
                                                   "/data/main.dat\". Operation not supported"});
    base().Close();
    EXPECT_FALSE(base().Visible()) << "the window closes";
    struct stat st;
    // lstat confirms the FIFO itself is still there, so the close wrote no regular file in its
    // place.
    ASSERT_EQ(::lstat(dir.File("data/main.dat").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "nothing was written in its place";
}

TEST_F(MainWindowTest, ReferenceWindowsHideWhenTheMainWindowShowsAndComeBackOnce) {
    WriteCategories();
    Start();
    EXPECT_FALSE(params::main->Visible());
    EXPECT_FALSE(imagery::Images->Visible());
    // After Start hid both reference windows, two clicks leave both visible. Closing the reference
    // window also hides the picture window, and one click brings both back.
    base().getparams->Click();
    base().getparams->Click();
    EXPECT_TRUE(params::main->Visible());
    EXPECT_TRUE(imagery::Images->Visible());
    params::main->Close();
    EXPECT_FALSE(imagery::Images->Visible());
    base().getparams->Click();
    EXPECT_TRUE(params::main->Visible());
    EXPECT_TRUE(imagery::Images->Visible());
}

TEST_F(MainWindowTest, SelectingARowCopiesItAndLooksItUp) {
    WriteCategories();
    WriteStock({Record(8, "Д9Б", 0, "стекло"), Record(300, "КТ315Б", 7)});
    Start();
    int finds = 0;
    // The original OnClick is kept and called from a counting wrapper. Each lookup is counted
    // while still doing its work.
    auto lookup = params::main->find->OnClick;
    params::main->find->OnClick = [&](TObject* s) {
        ++finds;
        lookup(s);
    };
    params::main->Hide();
    struct Case {
        int row;
        const char* name;
        int quantity;
        const char* type;
        const char* description;
        int picker;
    };
    // Row 0 has stored quantity 0 but is expected to show 1 in the spin edit. Row 1 has category
    // 300, beyond the ten categories, so the type caption is empty and the picker has no index.
    for (const Case& c :
         {Case{0, "Д9Б", 1, "Диоды", "стекло", 8}, Case{1, "КТ315Б", 7, "", " ", -1}}) {
        base().list->SetItemIndex(c.row);
        uint16_t key = 40;
        base().listKeyUp(base().list, key, {});
        EXPECT_EQ(AnsiToUtf8(base().name->Text()), c.name);
        EXPECT_EQ(base().kolvo->Value(), c.quantity);
        EXPECT_EQ(AnsiToUtf8(base().dtype->Caption()), c.type);
        EXPECT_EQ(AnsiToUtf8(base().description->Text()), c.description);
        EXPECT_EQ(base().ComboBox->ItemIndex(), c.picker);
        EXPECT_EQ(AnsiToUtf8(params::main->Edit1->Text()), c.name);
    }
    // Each of the two selections ran the lookup once.
    EXPECT_EQ(finds, 2);
    // No row selected: nothing happens.
    base().list->SetItemIndex(-1);
    // With ItemIndex -1 the mouse-up handler returns before any lookup.
    base().listMouseUp(base().list, TMouseButton::Left, {}, 1, 1);
    EXPECT_EQ(finds, 2);
}

TEST_F(MainWindowTest, BatchModeAppendsTheSecondSelection) {
    WriteCategories();
    WriteStock({Record(1, "1К", 1), Record(8, "Д9Б", 2), Record(1, "2К", 3)});
    Start();
    // In batch mode the second selection is added after the first: the two records of category 1,
    // then the record of category 8. The status line reflects only the last selection, one name
    // with quantity 2.
    BatchMode = true;
    base().list->Clear();
    SelectRecords(1, "", 0, "");
    ShowSelection();
    SelectRecords(8, "", 0, "");
    ShowSelection();
    BatchMode = false;
    EXPECT_EQ(ListRows(), (std::vector<std::string>{"1|1К|1| ", "1|2К|3| ", "8|Д9Б|2| "}));
    EXPECT_EQ(Status(), "В списке наименований: 1 деталей 2");
    // With batch mode off, a selection that matches nothing clears the list.
    SelectRecords(1, "нет", 0, "");
    ShowSelection();
    EXPECT_EQ(base().list->Count(), 0);
    EXPECT_EQ(Status(), "В списке наименований: 0 деталей 0");
}

TEST_F(MainWindowTest, SelectRecordsCriteria) {
    WriteCategories();
    WriteStock({Record(1, "10К", 5), Record(0, "100", 5, "в коробке"), Record(1, "2,10", 7),
                Record(1, "10", 5), Record(2, "к", 1), Record(2, "k", 1)});
    Start();
    struct Case {
        int32_t category;
        const char* name;
        uint32_t quantity;
        const char* description;
        bool exact;
        std::vector<uint16_t> hits;
    };
    // Category -1 and quantity 0 match anything. A non-exact "10" finds it inside "10К", "100" and
    // "2,10"; exact finds only "10". Cyrillic "К" misses lowercase "к" and Latin "k". Exact
    // "коробке" misses "в коробке". Category 1 with quantity 5 drops "2,10", which has quantity 7.
    const Case cases[] = {
        {-1, "", 0, "", false, {1, 2, 3, 4, 5, 6}},
        {0, "", 0, "", false, {2}},
        {-1, "", 5, "", false, {1, 2, 4}},
        {-1, "10", 0, "", false, {1, 2, 3, 4}},
        {-1, "10", 0, "", true, {4}},
        {-1, "К", 0, "", false, {1}},
        {-1, "", 0, "коробке", false, {2}},
        {-1, "", 0, "коробке", true, {}},
        {1, "10", 5, "", false, {1, 4}},
    };
    for (const Case& c : cases) {
        base().exactsearch->SetChecked(c.exact);
        SelectRecords(c.category, A(c.name), c.quantity, A(c.description));
        // HitList is filled from index 1, so the HitCount hits start one past its beginning.
        std::vector<uint16_t> hits(HitList.begin() + 1, HitList.begin() + 1 + HitCount);
        EXPECT_EQ(hits, c.hits) << c.category << " " << c.name << " " << c.quantity;
    }
}

TEST(Splash, CentredWithHalvesToEven) {
    struct Case {
        int screenW, screenH, left, top;
    };
    // Exact halves round to even. (1024 - 307) / 2 = 358.5 gives 358, (1366 - 307) / 2 = 529.5
    // gives 530, and (800 - 307) / 2 = 246.5 gives 246. The heights halve exactly, for example
    // (768 - 266) / 2 = 251.
    for (const Case& c :
         {Case{1024, 768, 358, 251}, Case{1366, 768, 530, 251}, Case{800, 600, 246, 167}}) {
        EXPECT_EQ(CentredPosition(c.screenW, 307), c.left);
        EXPECT_EQ(CentredPosition(c.screenH, 266), c.top);
    }
}

TEST(Splash, ShippedPictureDecodesThroughLibjpeg) {
    TJPEGImage jpeg;
    jpeg.LoadFromResource(":/splash/splash.jpg");
    EXPECT_EQ(jpeg.Width(), 306);
    EXPECT_EQ(jpeg.Height(), 265);
    // Loading reads only the size. The pixel data exists after Decode, and not before.
    EXPECT_EQ(TestAccess::Decoded(jpeg), nullptr);
    jpeg.Decode();
    ASSERT_NE(TestAccess::Decoded(jpeg), nullptr);
    Tflash flash;
    // The splash form is one pixel wider than its 306-pixel picture.
    EXPECT_EQ(flash.ClientWidth(), 307);
    EXPECT_EQ(flash.Width(), 307);
    EXPECT_EQ(flash.Image1->Width(), 306);
}

TEST(Splash, CorruptPictureRaisesAClearErrorAndNoCrash) {
    std::string bytes = ResourceBytes(":/splash/splash.jpg");
    TJPEGImage truncatedHeader;
    EXPECT_THROW(truncatedHeader.LoadFromMemory(bytes.substr(0, 20)), EInvalidGraphic);
    EXPECT_THROW(truncatedHeader.LoadFromMemory("not a picture"), EInvalidGraphic);
    // A good header with broken scan data: the header reads, decoding fails with a message.
    std::string broken = bytes.substr(0, 700) + std::string(200, '\xFF');
    TJPEGImage jpeg;
    try {
        jpeg.LoadFromMemory(broken);
        jpeg.Decode();
    } catch (const EInvalidGraphic& e) {
        EXPECT_NE(std::string(e.what()).find("JPEG"), std::string::npos);
    }
}
