#pragma once
// The program block of the stock program.
int DatabaseMain(int argc, char** argv);
