// Writes a few shell links built from the format's fields into the folder given, as the
// seed corpus of fuzz_shell_link.
#include "support/ShellLinkBuilder.h"

#include <fstream>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: fuzz_seeds FOLDER\n";
        return 2;
    }
    using vorsetta::test::ShellLinkBuilder;
    // The stream is a temporary, so each file is flushed and closed when the statement ends.
    // FOLDER has to exist already: ofstream creates files, not folders.
    const auto write = [&](const std::string& name, const ShellLinkBuilder& link) {
        std::ofstream(std::string(argv[1]) + "/" + name, std::ios::binary) << link.build();
    };
    ShellLinkBuilder local;
    local.LocalBasePath = "C:\\test\\";
    local.CommonPathSuffix = "a.txt";
    write("local.lnk", local);

    ShellLinkBuilder full = vorsetta::test::fullShellLink(true);
    // The explicit length 8 keeps the NUL bytes, at which a plain C string would end. The first
    // four bytes, little-endian, give 16: this 8-byte head plus the eight \x01 bytes. Four zero
    // bytes follow.
    full.ExtraData = std::string("\x10\x00\x00\x00\x05\x00\x00\xA0", 8) + std::string(8, '\x01') +
                     std::string(4, '\0');
    write("full.lnk", full);

    ShellLinkBuilder share;
    share.NetName = "\\\\server\\share";
    share.CommonPathSuffix = "dir\\a.txt";
    share.LinkInfoUnicode = true;
    write("share.lnk", share);

    ShellLinkBuilder relative;
    relative.RelativePath = ".\\Ωmega 😀.txt";
    write("relative.lnk", relative);
    return 0;
}
