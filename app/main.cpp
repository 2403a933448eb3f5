// Wallkeeper: the program.
#include "app/GameApp.h"

int main(int argc, char** argv) { return game::app::Main(argc, argv); }
