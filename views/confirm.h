// A Yes/No question before work is thrown away.
#pragma once

#include <string_view>

// A confirmation box with "~Y~es" and "~N~o"; true only for Yes. "No" has
// the focus, so that Enter keeps the work.
bool AskYesNo(std::string_view text);
