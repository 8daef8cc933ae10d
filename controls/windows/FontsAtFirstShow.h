#pragma once

// A window that takes its fonts, and what depends on them, when it is first shown: laying text
// out loads the font it is set in, which a window not yet shown has no need of. The window says
// in settleFonts what to set; it runs once, before the first show.
template <typename Window> class FontsAtFirstShow : public Window
{
public:
    using Window::Window;

    void setVisible(bool visible) override
    {
        if (visible && !m_fontsSettled) {
            m_fontsSettled = true;
            settleFonts();
        }
        Window::setVisible(visible);
    }

protected:
    virtual void settleFonts() = 0;

private:
    bool m_fontsSettled = false;
};
