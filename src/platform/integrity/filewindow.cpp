/*
 * Loads the next stretch of the file once the window is used up.
 */
#include "platform/integrity/filewindow.h"

bool FileWindow::refill()
{
    // After skip() m_filled is 0, so its jump target stands.
    m_base += quint64(m_filled);
    m_at = m_filled = 0;
    if (m_base >= m_size || !m_file.seek(qint64(m_base)))
        return false;
    if (m_buffer.size() != windowSize)
        m_buffer.resize(windowSize);
    m_filled = qMax<qsizetype>(m_file.read(m_buffer.data(), windowSize), 0);
    return m_filled > 0;
}
