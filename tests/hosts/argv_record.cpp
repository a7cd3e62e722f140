// Test helper: writes every argument after the first to the file the first names, each ended by
// a 0 byte, so a test sees exactly the argument vector a program was started with.
#include <fstream>

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    std::ofstream out(argv[1], std::ios::binary);
    for (int i = 2; i < argc; ++i) out << argv[i] << '\0';
    return out ? 0 : 1;
}
