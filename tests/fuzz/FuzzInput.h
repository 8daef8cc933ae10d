#pragma once

// What the fuzz targets share: reading numbers off the front of libFuzzer's bytes, and a check
// that ends the run as a crash, so that libFuzzer keeps the input that broke a rule.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

class FuzzInput
{
public:
    FuzzInput(const std::uint8_t *data, std::size_t size)
        : m_data(data)
        , m_size(size)
    { }

    // The next bytes as an unsigned number of that many bytes, little-endian; zero past the end.
    template <typename Number> Number take()
    {
        Number value = 0;
        for (std::size_t i = 0; i < sizeof(Number) && m_at < m_size; ++i)
            value = Number(value | Number(Number(m_data[m_at++]) << (8 * i)));
        return value;
    }

    // What is left.
    std::string_view rest() const
    {
        return {reinterpret_cast<const char *>(m_data + m_at), m_size - m_at};
    }

private:
    const std::uint8_t *m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

// A rule of the parser's answers that must hold for any input.
inline void expect(bool holds)
{
    if (!holds)
        std::abort();
}
