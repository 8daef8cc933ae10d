// A stand-in for the program Windows' shell starts for a link (the browser, the mail program):
// appends the show mode it was started with and its command line to the file ZW_OPEN_RECORD
// names, as one UTF-8 line "SHOW<tab>COMMAND LINE", and ends.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    STARTUPINFOW startup {};
    GetStartupInfoW(&startup);
    const int mode = (startup.dwFlags & STARTF_USESHOWWINDOW) ? startup.wShowWindow : -1;
    const wchar_t *line = GetCommandLineW();
    const int length = WideCharToMultiByte(CP_UTF8, 0, line, -1, nullptr, 0, nullptr, nullptr);
    std::string text(std::size_t(length > 0 ? length : 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, line, -1, text.data(), length, nullptr, nullptr);
    const wchar_t *path = _wgetenv(L"ZW_OPEN_RECORD");
    FILE *record = path ? _wfopen(path, L"ab") : nullptr;
    if (!record)
        return 1;
    std::fprintf(record, "%d\t%s\n", mode, text.c_str());
    std::fclose(record);
    return 0;
}
