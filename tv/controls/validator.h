#pragma once
// Validators check what is typed into an input line: per keystroke
// (IsValidInput, which may refuse the new text) and as a whole when the
// dialog is accepted (Validate: IsValid, else the validator's own Error box).
//
//   std::make_unique<TInputLine>(r, 2, std::make_unique<TRangeValidator>(1, 29));

#include <cstdint>
#include <string>

class TValidator {
public:
    TValidator() = default;
    virtual ~TValidator() = default;
    TValidator(const TValidator&) = delete;
    TValidator& operator=(const TValidator&) = delete;

    // Tells the user why the text was refused; default: nothing.
    virtual void Error();
    // Whether `text` may stand in the line while it is being typed. A
    // validator may complete the text (fill) unless suppressFill.
    virtual bool IsValidInput(std::string& text, bool suppressFill);
    // Whether `text` is an acceptable final value.
    virtual bool IsValid(const std::string& text);
    // IsValid; when that fails, Error() and false.
    bool Validate(const std::string& text);
};

// Accepts texts made only of the given characters (bytes).
class TFilterValidator : public TValidator {
public:
    explicit TFilterValidator(std::string validChars);

    std::string ValidChars;

    void Error() override;  // "Invalid character in input"
    bool IsValidInput(std::string& text, bool suppressFill) override;
    bool IsValid(const std::string& text) override;
};

// Accepts a whole number from Min to Max. Only digits, '+' and (when the
// range has negative values) '-' can be typed.
class TRangeValidator : public TFilterValidator {
public:
    TRangeValidator(long min, long max);

    long Min;
    long Max;

    void Error() override;  // "Value not in the range <Min> to <Max>"
    bool IsValid(const std::string& text) override;
};

// The decimal number a text holds: an optional sign and at least one digit,
// nothing else. False when it is not one or does not fit in a long.
bool ParseWholeNumber(const std::string& text, long& value);
