#pragma once
// The program block of the stock program.
class TApplication;

// The program's windows in their order: the main window first, so it is the application's main
// form, then the reference book's windows.
void CreateDatabaseWindows(TApplication& app);
// Everything the program does before its message loop: the application set up, the splash shown,
// the windows created, the splash hidden.
void StartDatabase(TApplication& app);
int DatabaseMain(int argc, char** argv);
