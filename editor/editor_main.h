#pragma once
// The program block of the category editor.
int EditorMain(int argc, char** argv);
