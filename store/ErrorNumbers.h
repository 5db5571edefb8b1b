// The run time's error numbers and the file-error prompt's action codes: what the file layer
// reports and the sentences that tell it share them, and nothing else of each other.
#pragma once

namespace store {

// The run time's standard error numbers that the program knows by name.
enum ErrorNumber : int {
    BadFileNameOrNumber = 52,
    FileNotFound = 53,
    BadFileMode = 54,
    FileAlreadyOpen = 55,
    DeviceIOError = 57,
    BadRecordLength = 59,
    DiskFull = 61,
    InputPastEndOfFile = 62,
    BadFileName = 64,
    TooManyFiles = 67,
    DeviceUnavailable = 68,
    PermissionDenied = 70,
    DiskNotReady = 71,
    PathFileAccessError = 75,
    PathNotFound = 76,
};

// Action codes of FileErrorPrompt.
enum Action : int { Retry = 0, Ignore = 1, GiveUp = 2, Unlisted = 3 };

} // namespace store
