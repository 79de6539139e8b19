// What a view asks of the application's file-name service:
// Message(Application, evCommand, cmGetFileName, &request).
#pragma once

#include <string>

struct TFileNameRequest {
    std::string Title;          // the file dialog's title
    std::string Typed = "*.*";  // the input line's text when it opens
};
