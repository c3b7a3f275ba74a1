var text = 'Ã( í € ô€€';
