#include "inventory/database_main.h"

int main(int argc, char** argv) {
    return DatabaseMain(argc, argv);
}
